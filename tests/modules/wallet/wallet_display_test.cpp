/*
 * Checks that a WalletDisplay keeps a label, an image and an animated icon in step with a Wallet.
 * The fixture sets up one wallet on the test's store, and Show builds a display around it while
 * the object is inactive, so that its fields are filled in before it is first enabled. The tests
 * then change the wallet directly and read the label, sprite or icon scale, stepping frames where
 * the effect takes time.
 */
#include "modules/wallet/wallet_display.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace Loomwork::Modules::WalletSystem {
namespace {

class WalletDisplayTest : public Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        wallet = std::make_shared<Wallet>();
        wallet->walletID = "Money";
        wallet->walletName = "Coins";
        wallet->walletSprite = "sprites/coin.png";
        // Nothing is stored under this wallet's key, so it begins at its default start amount, the
        // 10 seen in the first test.
        wallet->Setup(Save());
    }

    // A display with a Text on its own object, authored while inactive, then shown.
    WalletDisplay* Show(WalletDisplay::WalletDisplayType type, bool animate = false)
    {
        Engine::GameObject* object = Create("Money Display");
        object->SetActive(false);
        label = object->AddComponent<Engine::Text>();
        auto* display = object->AddComponent<WalletDisplay>();
        display->wallet = wallet;
        display->type = type;
        display->prefix = "$ ";
        display->suffix = " left";
        if (animate) {
            icon = Create("Icon", object);
            display->animateWhenUpdated = true;
            display->iconToAnimate = Engine::Ref<Engine::GameObject>(icon);
        }
        object->SetActive(true);
        return display;
    }

    std::shared_ptr<Wallet> wallet;
    Engine::Text* label = nullptr;
    Engine::GameObject* icon = nullptr;
};

TEST_F(WalletDisplayTest, ShowsTheSavedAmountWithPrefixAndSuffixAndFollowsItUntilDisabled)
{
    WalletDisplay* display = Show(WalletDisplay::WalletDisplayType::MainValue);
    // Show never assigns display->text; the display finds the Text on its own object.
    EXPECT_EQ(display->text.Get(), label);
    EXPECT_EQ(label->text, "$ 10 left");
    // The name comes from walletName ("Coins"), not from walletID ("Money").
    EXPECT_EQ(display->GetDisplayName(), "Wallet Display => Coins");

    // Forcing 25 out of 10 floors the amount at 0, so the Add below lands on exactly 1234567.
    wallet->TryRemove(25, true);
    EXPECT_EQ(label->text, "$ 0 left");
    wallet->Add(1234567);
    EXPECT_EQ(label->text, "$ 1234567 left");

    display->gameObject().SetActive(false);
    wallet->Add(1);
    EXPECT_EQ(label->text, "$ 1234567 left");
    // The Add made while disabled did not reach the label, so enabling has to read the amount
    // afresh: 1234567 + 1.
    display->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "$ 1234568 left");
}

TEST_F(WalletDisplayTest, ThePerGameDisplayShowsOnlyThisGamesTally)
{
    Show(WalletDisplay::WalletDisplayType::CurrentGameValue);
    EXPECT_EQ(label->text, "$ 0 left");
    wallet->Add(7);
    EXPECT_EQ(label->text, "$ 7 left");
    wallet->ResetCurrentGameAmount();
    EXPECT_EQ(label->text, "$ 0 left");
    // Resetting the tally leaves the saved amount alone: 10 at the start plus 7.
    EXPECT_EQ(wallet->CurrentAmount(), 17);
}

TEST_F(WalletDisplayTest, TheImageTakesTheWalletsIconAtStart)
{
    Engine::GameObject* object = Create("Display");
    object->SetActive(false);
    auto* display = object->AddComponent<WalletDisplay>();
    auto* image = Create("Icon", object)->AddComponent<Engine::Image>();
    display->wallet = wallet;
    display->walletImage = Engine::Ref<Engine::Image>(image);
    object->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(image->sprite, "sprites/coin.png");
}

TEST_F(WalletDisplayTest, TheIconIsPunchedOnAddsAndRemovesButNeverOnResets)
{
    Show(WalletDisplay::WalletDisplayType::MainValue, true);
    // The largest icon scale over the next 0.25 s, which holds a whole punch.
    auto peak = [&] {
        // An icon that is not punched stays at a scale of one, so the result is then exactly 1.
        float most = 0;
        for (int frame = 0; frame < 15; ++frame) {
            StepFrames(1);
            most = std::max(most, icon->transform().localScale().x);
        }
        return most;
    };

    // A reset announces itself even though the amount is already 10, so the display does hear of
    // it and must tell it from an add.
    wallet->ResetWallet();
    EXPECT_FLOAT_EQ(peak(), 1.0f);

    wallet->Add(5);
    float added = peak();
    // The lower bound proves that the icon grew; the upper one allows a peak of 1.1 with a little
    // room for float rounding.
    EXPECT_GT(added, 1.02f);
    EXPECT_LE(added, 1.1001f);
    // The 15 frames stepped by peak() were enough for the punch to finish and restore the scale.
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);

    icon->transform().SetLocalScale({3, 3, 3}); // a punch restarts from a scale of one
    wallet->TryRemove(2, false);
    // Had the punch built on the scale of 3 set above, the peak would be far over the upper bound.
    float removed = peak();
    EXPECT_GT(removed, 1.02f);
    EXPECT_LE(removed, 1.1001f);
    EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.0f);
}

TEST_F(WalletDisplayTest, ADisplayWithoutAWalletSaysSoOnceAndShowsNothing)
{
    Engine::GameObject* object = Create("Display");
    object->SetActive(false);
    auto* text = object->AddComponent<Engine::Text>();
    // A marker that any write by the display would replace, even a write of an empty amount.
    text->text = std::string(1, '-');
    object->AddComponent<WalletDisplay>();
    object->SetActive(true);
    object->SetActive(false);
    // The second activation must not log the error again; the count below stays at one.
    object->SetActive(true);
    EXPECT_EQ(text->text, "-");
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains("WalletDisplay 'Display': no wallet is set; it shows nothing"));
}

} // namespace
} // namespace Loomwork::Modules::WalletSystem
