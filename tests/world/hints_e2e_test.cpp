// The hints in play on the shipped content, through touches only: the tap hint once a column has
// fired and the merge hint once two equal buttons stand, each once and gone for good when its
// step is done, and the Pause card's reset bringing them back.

#include "shipped_game_fixture.h"

#include "core/loomwork_manager.h"
#include "engine/core/game_object.h"
#include "modules/wallet/wallet.h"
#include "world/game_button.h"
#include "world/purchase_button.h"

#include <functional>
#include <map>

namespace Korvend::World {
namespace {

using Loomwork::Core::GameState;

class HintsEndToEnd : public Testing::ShippedGameTest {
protected:
    nlohmann::json Hint(const char* kind) { return Report()["hints"][kind]; }
    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        for (double end = runtime().time().unscaledTime + seconds; runtime().time().unscaledTime < end; StepFrames(1))
            if (done()) return true;
        return done();
    }
    PurchaseButtonButton& Purchase() { return *runtime().FindObjectOfType<PurchaseButtonButton>(); }
    std::vector<GameButton*> Buttons()
    {
        std::vector<GameButton*> live;
        for (GameButton* b : runtime().FindObjectsOfType<GameButton>())
            if (b->gameObject().activeInHierarchy()) live.push_back(b);
        return live;
    }
    // Two live buttons of one level, the lower first; false when there are none.
    bool EqualPair(GameButton*& lower, GameButton*& upper)
    {
        std::map<int, GameButton*> byLevel;
        for (GameButton* b : Buttons()) {
            auto [it, fresh] = byLevel.try_emplace(b->Level(), b);
            if (fresh) continue;
            bool below = b->transform().position().y < it->second->transform().position().y;
            lower = below ? b : it->second;
            upper = below ? it->second : b;
            return true;
        }
        return false;
    }
};

TEST_F(HintsEndToEnd, TheTapAndMergeHintsShowOnceEachAndTheResetBringsThemBack)
{
    // The first button, under its cannon, and the tap that starts the level.
    Tap(Purchase().transform().position());
    StepSeconds(0.5f);
    GameButton* first = Buttons().at(0);
    Engine::Vec3 top{first->transform().position().x, -3, 0};
    if (first->transform().position().y < top.y - 0.5f) Drag(first->transform().position(), top);
    EXPECT_EQ(Hint("drag")["shown"], 0) << "the hints wait for the level to start";
    EXPECT_EQ(Hint("tap")["onScreen"], false);
    Tap(Field);
    ASSERT_EQ(State(), GameState::InGame);

    // The column fires on its own: the tap hint shows until the next tap on the field.
    ASSERT_TRUE(StepUntil([&] { return Hint("tap")["onScreen"] == true; }, 2));
    EXPECT_TRUE(FindShown("Tap Hint")->activeInHierarchy());
    StepSeconds(2);
    EXPECT_EQ(Hint("tap")["onScreen"], true) << "it waits for the tap";
    Tap(Field);
    StepFrames(2);
    EXPECT_EQ(Hint("tap")["onScreen"], false);
    EXPECT_EQ(Hint("tap")["done"], true);

    // Kills pay for more buttons until two of one level stand: the merge hint shows.
    GameButton *lower = nullptr, *upper = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (EqualPair(lower, upper)) return true;
            if (Purchase().moneyWallet->CurrentAmount() >= Purchase().GetCost()) Tap(Purchase().transform().position());
            return false;
        },
        90));
    ASSERT_TRUE(StepUntil([&] { return Hint("merge")["onScreen"] == true; }, 1));
    EXPECT_EQ(Hint("tap")["onScreen"], false) << "learnt: it does not come back";
    for (int i = 0; i < 3; ++i) Tap(Field);
    EXPECT_EQ(Hint("merge")["onScreen"], true) << "taps do not merge";

    Drag(lower->transform().position(), upper->transform().position());
    StepSeconds(0.5f);
    EXPECT_EQ(Hint("merge")["onScreen"], false);
    EXPECT_EQ(Hint("merge")["done"], true);
    StepSeconds(3);
    EXPECT_EQ(Hint("merge")["shown"], 1);
    EXPECT_EQ(Hint("tap")["shown"], 1);
    EXPECT_EQ(Hint("drag")["done"], false) << "the drag was made before the hint could show it";

    // What a quit does keeps them learnt; the Pause card's reset teaches them again.
    Loomwork::Core::LoomworkManager::Instance->Save();
    EXPECT_TRUE(Save().GetBool("SaveItemKeyBoolHintTapDone", false));
    EXPECT_TRUE(Save().GetBool("SaveItemKeyBoolHintMergeDone", false));
    TapUi("Pause Button");
    StepSeconds(0.5f);
    EXPECT_EQ(Hint("tap")["onScreen"], false) << "no hint over the pause screen";
    TapUi("Reset Hints Button");
    EXPECT_EQ(Hint("tap")["done"], false);
    EXPECT_EQ(Hint("merge")["done"], false);
    TapUi("Resume Button");
    ASSERT_TRUE(StepUntil([&] { return Hint("tap")["onScreen"] == true; }, 2)) << "a column fires: tap again";
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Korvend::World
