// The game's own achievements: each kind's progress and its own store key from run to run, two
// goals of one kind kept apart, and the feed that hands them the level's merges, button levels
// and wins.

#include "world/achievements/achievements_feed.h"
#include "world/achievements/game_achievements.h"

#include "core/loomwork_manager.h"
#include "engine/store/save_store.h"
#include "engine/store/stores.h"
#include "modules/achievement/achievement_manager.h"
#include "world/world_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Korvend::World {
namespace {

using Loomwork::Modules::AchievementSystem::Achievement;
using Loomwork::Modules::AchievementSystem::AchievementManager;

// Authored like an asset file: a name and the amount the kind needs.
template <class Kind>
struct Authored : Kind {
    // Each kind keeps its goal in a field of its own name, so the branches are chosen at compile
    // time: for a MergeAchievement the lines naming levelsCount and buttonLevel are dropped and
    // need not compile.
    Authored(std::string name, int needed)
    {
        this->achievementName = std::move(name);
        // Reads the member and not the parameter, which has just been moved from.
        this->description = this->achievementName + "!";
        if constexpr (std::is_same_v<Kind, MergeAchievement>) this->mergeCount = needed;
        if constexpr (std::is_same_v<Kind, LevelsWonAchievement>) this->levelsCount = needed;
        if constexpr (std::is_same_v<Kind, ButtonLevelAchievement>) this->buttonLevel = needed;
    }
};

// Plays several runs of the game within one test: each SetUpRun makes a new manager over the same
// store, so what a later run knows came through Save.
class GameAchievementsTest : public Testing::WorldTest {
protected:
    Engine::SaveStore& Store() { return runtime().Service<Engine::Stores>().save(); }

    // Sets the achievements up as a new run's manager would, on the same store.
    AchievementManager* SetUpRun(std::vector<std::shared_ptr<Achievement>> achievements)
    {
        // The root is made once and shared by later runs. Its holder is switched off before the
        // component is added, so the root serves as an argument to Setup without starting up
        // itself.
        if (!_root) {
            Engine::GameObject* holder = Create("Loomwork (inactive)");
            holder->SetActive(false);
            _root = holder->AddComponent<Loomwork::Core::LoomworkManager>();
        }
        auto* manager = Create("Achievements")->AddComponent<AchievementManager>();
        manager->allAchievements = std::move(achievements);
        // Setup is where saved progress is read, so the list must be filled before it.
        manager->Setup(*_root);
        return manager;
    }

private:
    Loomwork::Core::LoomworkManager* _root = nullptr;
};

TEST_F(GameAchievementsTest, EachKindKeepsItsProgressUnderItsOwnKeyUntilItIsAchieved)
{
    struct Case {
        const char* key;
        std::function<std::shared_ptr<ProgressAchievement>()> make; // needs 3
        // The amount is the progress to arrive at, not a number of steps. The counting kinds add
        // the difference, so going from 2 to 3 is one call, while the level kind is handed the
        // level itself.
        std::function<void(ProgressAchievement&, int)> reach;       // towards a progress
    } cases[] = {
        {"MergeCountMerges", [] { return std::make_shared<Authored<MergeAchievement>>("Merges", 3); },
         [](ProgressAchievement& a, int p) {
             for (int n = p - a.Progress(); n > 0; --n) static_cast<MergeAchievement&>(a).AddMerge();
         }},
        {"LevelsWonCountWins", [] { return std::make_shared<Authored<LevelsWonAchievement>>("Wins", 3); },
         [](ProgressAchievement& a, int p) {
             for (int n = p - a.Progress(); n > 0; --n) static_cast<LevelsWonAchievement&>(a).AddLevelWon();
         }},
        {"HighestButtonLevelBig", [] { return std::make_shared<Authored<ButtonLevelAchievement>>("Big", 3); },
         [](ProgressAchievement& a, int p) { static_cast<ButtonLevelAchievement&>(a).ReachLevel(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case starts from an empty store, so no key left by another kind can help it pass.
        Store().DeleteAll();
        auto first = c.make();
        AchievementManager* manager = SetUpRun({first});
        EXPECT_EQ(first->Progress(), 0);
        c.reach(*first, 2);
        EXPECT_FALSE(first->IsAchieved());
        manager->Save();
        // The fallback of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(Store().GetInt(c.key, -1), 2);
        EXPECT_EQ(first->ProgressKey(), c.key);

        // A new object starts at 0, so a progress of 2 can have come from the store alone.
        auto second = c.make();
        manager = SetUpRun({second});
        EXPECT_EQ(second->Progress(), 2);
        int completions = 0;
        manager->OnAnyAchievementCompleted.Add([&](Achievement&) { ++completions; });
        c.reach(*second, 3);
        EXPECT_TRUE(second->IsAchieved());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(log().Contains("Complete " + second->AchievementName()));
        // Progress stopped at 3, so this makes one more call on an achieved goal, which must not
        // be counted.
        c.reach(*second, 4);
        EXPECT_EQ(second->Progress(), 3) << "no progress once achieved";
        manager->Save();
        EXPECT_TRUE(Store().GetBool("AchievementsKey" + second->AchievementName()));
        EXPECT_FALSE(Store().HasKey("JumpCount"));

        // The stored count is changed to 1 so that reading it would show: the third run must
        // report 0 and still be achieved.
        Store().SetInt(c.key, 1);
        auto third = c.make();
        SetUpRun({third});
        EXPECT_TRUE(third->IsAchieved());
        EXPECT_EQ(third->Progress(), 0) << "achieved: the progress is not read";
    }
}

TEST_F(GameAchievementsTest, AHigherButtonLevelIsProgressAndALowerOneIsNot)
{
    auto big = std::make_shared<Authored<ButtonLevelAchievement>>("Big", 5);
    SetUpRun({big});
    big->ReachLevel(3);
    // A level below the best so far leaves the progress at 3.
    big->ReachLevel(2);
    EXPECT_EQ(big->Progress(), 3);
    // The goal of 5 is passed without being hit exactly, so reaching it cannot depend on equality.
    big->ReachLevel(7); // past the goal at once
    EXPECT_TRUE(big->IsAchieved());
}

TEST_F(GameAchievementsTest, TheFirstWinAndTenWinsCountApartFromRunToRunInEitherOrder)
{
    // With a shared key the two goals would overwrite each other, and the listing order would
    // decide which one survived; both orders are run to show that it makes no difference.
    for (bool firstListedFirst : {true, false}) {
        SCOPED_TRACE(firstListedFirst ? "first win listed first" : "ten wins listed first");
        Store().DeleteAll();
        // Makes new achievements for each run. The pair keeps FirstWin at 0 and TenWins at 1
        // whatever the listed order, so the checks need not know about the swap.
        auto run = [&] {
            std::vector<std::shared_ptr<Authored<LevelsWonAchievement>>> pair{
                std::make_shared<Authored<LevelsWonAchievement>>("FirstWin", 1),
                std::make_shared<Authored<LevelsWonAchievement>>("TenWins", 10)};
            std::vector<std::shared_ptr<Achievement>> listed{pair[0], pair[1]};
            if (!firstListedFirst) std::swap(listed[0], listed[1]);
            return std::pair{pair, SetUpRun(listed)};
        };
        // Three runs of three wins, starting at 0, 3 and 6, bring TenWins to 9, one short of its
        // goal. FirstWin is achieved in the first run and must come back achieved in the other
        // two.
        for (int wins = 0; wins < 9; wins += 3) {
            auto [pair, manager] = run();
            EXPECT_EQ(pair[0]->IsAchieved(), wins > 0);
            EXPECT_EQ(pair[1]->Progress(), wins);
            for (int i = 0; i < 3; ++i)
                for (auto& a : pair) a->AddLevelWon();
            EXPECT_TRUE(pair[0]->IsAchieved());
            EXPECT_FALSE(pair[1]->IsAchieved());
            manager->Save();
        }
        // A fourth run starts from the saved 9, and a single win completes the goal.
        auto [pair, manager] = run();
        EXPECT_EQ(pair[1]->Progress(), 9);
        pair[1]->AddLevelWon();
        EXPECT_TRUE(pair[1]->IsAchieved());
    }
}

// The feed in a small level: a buttons manager on a board, a game manager, and the three kinds.
class AchievementsFeedTest : public GameAchievementsTest {
protected:
    // Low goals let two merges, one level 3 button or two wins be enough.
    std::shared_ptr<Authored<MergeAchievement>> merges = std::make_shared<Authored<MergeAchievement>>("Merges", 2);
    std::shared_ptr<Authored<ButtonLevelAchievement>> big =
        std::make_shared<Authored<ButtonLevelAchievement>>("Big", 3);
    std::shared_ptr<Authored<LevelsWonAchievement>> wins = std::make_shared<Authored<LevelsWonAchievement>>("Wins", 2);
    ButtonsManager* buttons = nullptr;
    AchievementsFeed* feed = nullptr;

    void SetUp() override
    {
        GameAchievementsTest::SetUp();
        // The achievements are set up before the feed exists, so they are ready for the first
        // event it passes on.
        SetUpRun({merges, big, wins});
        // Four cells in a row leave room for two merges, one at x = 0 and 1 and one at x = 2 and
        // 3.
        MakeBoard(Grid(4, 1));
        buttons = MakeManager();
        feed = Create("Achievements Feed")->AddComponent<AchievementsFeed>();
        Settle();
    }

    // Two buttons of `level` side by side, merged on the board.
    void MergeTwo(int level, float x)
    {
        GameButton* a = MakeButton({x, 0}, level);
        GameButton* b = MakeButton({x + 1, 0}, level);
        // The new buttons are given time to settle on the board before they are merged.
        Settle();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(buttons->Merge(a, b));
        Settle();
    }

    Loomwork::Core::GameManager& Play()
    {
        // Each call makes a game manager of its own and starts it, so a test can end several games
        // one after another.
        auto* game = Create("Game Manager")->AddComponent<Loomwork::Core::GameManager>();
        game->StartGame();
        return *game;
    }
};

TEST_F(AchievementsFeedTest, MergesAndTheirLevelsCountAndSoDoWinsButNotLosses)
{
    MergeTwo(1, 0);
    // Two level 1 buttons make a level 2 one, so a single merge moves both goals: one merge
    // counted and level 2 reached.
    EXPECT_EQ(merges->Progress(), 1);
    EXPECT_EQ(big->Progress(), 2);
    MergeTwo(2, 2);
    EXPECT_TRUE(merges->IsAchieved());
    EXPECT_TRUE(big->IsAchieved()) << "the level 3 merge result";

    Play().Lose();
    EXPECT_EQ(wins->Progress(), 0);
    // The win comes from a second game manager, made after the feed, and must still be counted.
    Play().WinGame();
    EXPECT_EQ(wins->Progress(), 1);
}

TEST_F(AchievementsFeedTest, WhileDisabledTheFeedCountsNothing)
{
    feed->SetEnabled(false);
    // Merging two level 2 buttons gives level 3, which would complete the level goal if the feed
    // were listening, so the zeros below mean something.
    MergeTwo(2, 0);
    Play().WinGame();
    EXPECT_EQ(merges->Progress(), 0);
    EXPECT_EQ(big->Progress(), 0);
    EXPECT_EQ(wins->Progress(), 0);
}

} // namespace
} // namespace Korvend::World
