// The shipped achievements in-process: what the splash scene sets up, and the first merge reached
// through touches only, with its notice on screen.

#include "world/shipped_game_fixture.h"

#include "modules/achievement/achievement_manager.h"
#include "modules/achievement/jump_achievement.h"
#include "modules/wallet/wallet.h"
#include "world/achievements/game_achievements.h"
#include "world/game_button.h"
#include "world/purchase_button.h"

#include <string>
#include <vector>

namespace Korvend::World {
namespace {

using Loomwork::Modules::AchievementSystem::AchievementManager;
using Loomwork::Modules::AchievementSystem::JumpAchievement;

class ShippedAchievements : public Testing::ShippedGameTest {};

TEST_F(ShippedAchievements, TheSplashSetsUpEveryShippedAchievementOpen)
{
    ASSERT_NE(AchievementManager::Instance, nullptr);
    // Matched by position, so this table fixes the order of the achievements as well as their
    // texts and type names; a new achievement needs its entry at the same index.
    struct Expected {
        std::string name, description, type;
    } expected[] = {{"FirstMerge", "First merge!", "MergeAchievement"},
                    {"ButtonLevel5", "A button of level 5!", "ButtonLevelAchievement"},
                    {"FirstWin", "First level won!", "LevelsWonAchievement"},
                    {"TenWins", "Ten levels won!", "LevelsWonAchievement"},
                    {"TwentyJumps", "Twenty jumps!", "JumpAchievement"}};
    const auto& all = AchievementManager::Instance->allAchievements;
    // Fatal on a mismatch, because the loop runs to all.size() and would read past the end of
    // expected if the manager held more.
    ASSERT_EQ(all.size(), std::size(expected));
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(all[i]->AchievementName(), expected[i].name);
        EXPECT_EQ(all[i]->Description(), expected[i].description);
        EXPECT_EQ(all[i]->TypeName(), expected[i].type);
        EXPECT_FALSE(all[i]->IsAchieved());
    }
    auto jumps = AchievementManager::Instance->AchievementsOf<JumpAchievement>();
    ASSERT_EQ(jumps.size(), 1u);
    EXPECT_EQ(jumps[0]->jumpCount, 20);
    // Nothing achieved is reported as an empty array, which json does not hold equal to null.
    EXPECT_EQ(Report()["achievements"]["achieved"], nlohmann::json::array());
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ShippedAchievements, TheFirstMergeByTouchesCompletesItAndShowsItsNotice)
{
    auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    ASSERT_NE(purchase, nullptr);
    purchase->moneyWallet->Add(500); // as if kills had paid for the purchases
    // Leaves out destroyed buttons and those in a safe area, so the pair found below lies on the
    // board.
    auto buttons = [&] {
        auto all = runtime().FindObjectsOfType<GameButton>();
        std::erase_if(all, [](GameButton* b) { return b->gameObject().IsDestroyed() || b->CurrentSafeArea(); });
        return all;
    };
    GameButton *a = nullptr, *b = nullptr;
    // Buys at most six times and searches after each purchase; the loop ends as soon as two
    // different buttons share a level and a is set.
    for (int tries = 0; tries < 6 && !a; ++tries) {
        Tap(purchase->transform().position());
        StepSeconds(0.5f);
        for (GameButton* x : buttons())
            for (GameButton* y : buttons())
                if (x != y && x->Level() == y->Level()) a = x, b = y;
    }
    ASSERT_TRUE(a && b);
    EXPECT_EQ(Report()["popups"]["notification"], nullptr);

    Drag(a->transform().position(), b->transform().position());
    // Taken once, right after the drag, so both checks below see the same moment, while the notice
    // is still up.
    nlohmann::json report = Report();
    // The braces make an array of one string, so the other four achievements must still be open
    // after this merge.
    EXPECT_EQ(report["achievements"]["achieved"], (nlohmann::json{"FirstMerge"}));
    EXPECT_EQ(report["popups"]["notification"], "First merge!");
    EXPECT_TRUE(log().Contains("Complete FirstMerge"));
    // The notice has to go away by itself: three seconds pass here without a touch.
    StepSeconds(3);
    EXPECT_EQ(Report()["popups"]["notification"], nullptr);
}

} // namespace
} // namespace Korvend::World
