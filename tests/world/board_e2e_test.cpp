// The shipped Game scene driven only through touches: buy, merge on the board, merge in a side
// holder, and a drop off the board that flies back.

#include "shipped_game_fixture.h"

#include "engine/platform/report_sections.h"
#include "modules/wallet/wallet.h"
#include "world/game_button.h"
#include "world/purchase_button.h"
#include "world/safe_area.h"

#include <algorithm>

namespace Korvend::World {
namespace {

class BoardEndToEnd : public Testing::ShippedGameTest {
protected:
    void Buy()
    {
        Tap(runtime().FindObjectOfType<PurchaseButtonButton>()->transform().position());
        StepSeconds(0.5f);
    }
    std::vector<GameButton*> Buttons()
    {
        auto all = runtime().FindObjectsOfType<GameButton>();
        std::erase_if(all, [](GameButton* b) { return b->gameObject().IsDestroyed(); });
        return all;
    }
    // Two buttons of one level on the board, bought until there are.
    std::pair<GameButton*, GameButton*> EqualPair()
    {
        for (int tries = 0; tries < 6; ++tries) {
            auto all = Buttons();
            for (GameButton* a : all)
                for (GameButton* b : all)
                    if (a != b && a->Level() == b->Level() && !a->CurrentSafeArea() && !b->CurrentSafeArea())
                        return {a, b};
            Buy();
        }
        return {nullptr, nullptr};
    }
};

TEST_F(BoardEndToEnd, BuyMergeHoldAndFlyBackThroughTouchesOnly)
{
    auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    ASSERT_NE(purchase, nullptr);
    // Money enough for every purchase below, as if kills had paid for them (the game never starts,
    // so the enemies stay where they are).
    purchase->moneyWallet->Add(500);
    Buy();
    Buy();
    EXPECT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(purchase->PurchaseCount(), 2);

    // Board merge: the dragged button joins its equal partner where the partner lay.
    auto [a, b] = EqualPair();
    ASSERT_TRUE(a && b);
    int level = a->Level();
    Engine::Vec3 target = b->transform().position();
    std::size_t before = Buttons().size();
    Drag(a->transform().position(), target);
    auto after = Buttons();
    EXPECT_EQ(after.size(), before - 1);
    auto merged = std::find_if(after.begin(), after.end(), [&](GameButton* g) {
        return g->Level() == level + 1 && (g->transform().position() - target).Length() < 0.05f;
    });
    EXPECT_NE(merged, after.end()) << "a level " << level + 1 << " button where the partner was";

    // Side holder: a drop puts the button there; an equal one dropped on it merges in the holder.
    auto* holder = runtime().FindObjectOfType<SafeArea>();
    ASSERT_NE(holder, nullptr);
    auto [c, d] = EqualPair();
    ASSERT_TRUE(c && d);
    int holdLevel = c->Level();
    Drag(c->transform().position(), holder->transform().position());
    EXPECT_EQ(c->CurrentSafeArea(), holder);
    Drag(d->transform().position(), holder->transform().position());
    GameButton* inHolder = holder->CurrentGameButton();
    ASSERT_NE(inHolder, nullptr);
    EXPECT_EQ(inHolder->Level(), holdLevel + 1);

    // Off the board: the button flies back to its cell.
    Buy();
    GameButton* any = nullptr;
    for (GameButton* g : Buttons())
        if (!g->CurrentSafeArea()) any = g;
    ASSERT_NE(any, nullptr);
    Engine::Vec3 home = any->transform().position();
    Drag(home, {0, 4, 0});
    EXPECT_LT((any->transform().position() - home).Length(), 0.05f);

    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["buttons"].size(), Buttons().size());
    EXPECT_EQ(report["purchases"]["Purchase Button"]["bought"], purchase->PurchaseCount());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Korvend::World
