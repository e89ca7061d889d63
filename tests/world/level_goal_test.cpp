/*
 * Checks that a level is won by a number of enemy deaths that depends on the level being played.
 * The fixture stores a level, starts the levels manager and a game manager, and then wakes a
 * LevelGoal, which listens to the static enemy death event. The tests raise that event directly,
 * with no fighting, and read the goal's count, its progress, the game state and the goal section
 * of the report. The game has to be started first, because earlier kills are not counted.
 */
#include "world/level_goal.h"

#include "support/framework_fixture.h"

#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "engine/platform/report_sections.h"
#include "modules/levels/levels_manager.h"

#include <vector>

namespace Korvend::World {
namespace {

using Loomwork::Core::GameManager;
using Loomwork::Core::GameState;
using Loomwork::Modules::LevelsSystem::LevelsManager;

// Counts the wins that come through the overridable entry.
class CountingGameManager : public GameManager {
public:
    int winCalls = 0;
    // Passes the call on after counting it, because the tests also rely on what a real win does:
    // the state becomes Win and the level index moves on.
    void WinGame() override
    {
        ++winCalls;
        GameManager::WinGame();
    }
};

class LevelGoalTest : public Loomwork::Testing::FrameworkTest {
protected:
    CountingGameManager* game = nullptr;
    EnemySystem::Enemy* enemy = nullptr;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The event is static and outlives a single test, so handlers left by another one would
        // still be called; it is emptied before and after.
        EnemySystem::Enemy::OnAnyEnemyDie.Clear();
        Engine::GameObject* cell = Create("Enemy");
        cell->SetActive(false); // only its address is announced
        enemy = cell->AddComponent<EnemySystem::Enemy>();
    }
    void TearDown() override
    {
        FrameworkTest::TearDown();
        EnemySystem::Enemy::OnAnyEnemyDie.Clear();
    }

    // The levels manager on `level`, the game manager and the goal, as the Game scene holds them.
    LevelGoal* MakeGoal(int level, int baseKills = 5, int killsPerLevel = 3)
    {
        Save().SetInt("CurrentLevelKey", level);
        Create("Levels")->AddComponent<LevelsManager>()->Setup(InactiveRoot());
        game = Create("Game Manager")->AddComponent<CountingGameManager>();
        Engine::GameObject* object = Create("Level Goal");
        object->SetActive(false);
        auto* goal = object->AddComponent<LevelGoal>();
        goal->baseKills = baseKills;
        goal->killsPerLevel = killsPerLevel;
        object->SetActive(true);
        return goal;
    }
    void Kill(int count)
    {
        // Announces the same enemy each time; the goal counts announcements, not different
        // enemies.
        for (int i = 0; i < count; ++i) EnemySystem::Enemy::OnAnyEnemyDie(enemy);
    }
    nlohmann::json Report()
    {
        nlohmann::json report;
        runtime().Service<Engine::ReportSections>().Fill(report);
        return report;
    }
};

TEST_F(LevelGoalTest, TheTargetGrowsWithTheLevelBeingPlayed)
{
    struct Case {
        int level, baseKills, killsPerLevel, target;
    };
    // The target is baseKills + (level - 1) * killsPerLevel: level 10 gives 5 + 9 * 3 = 32. Level
    // 250 gives 302 = 5 + 99 * 3, the target of level 100. A result of 0 is raised to 1.
    const Case cases[] = {
        {1, 5, 3, 5}, {2, 5, 3, 8}, {10, 5, 3, 32}, {250, 5, 3, 302}, // past the last level: the last one's target
        {4, 0, 0, 1},                                                 // a goal of nothing still needs one kill
    };
    for (const Case& c : cases) {
        LevelGoal* goal = MakeGoal(c.level, c.baseKills, c.killsPerLevel);
        EXPECT_EQ(goal->Target(), c.target) << "level " << c.level;
        EXPECT_EQ(goal->Killed(), 0);
        runtime().Destroy(&goal->gameObject());
        StepFrames(1);
    }
}

TEST_F(LevelGoalTest, OnlyKillsInPlayCountAndTheTargetWinsOnce)
{
    LevelGoal* goal = MakeGoal(2); // target 8
    std::vector<float> progress;
    // Collects one value per counted kill, so the eight entries expected at the end also show that
    // kills before the start and after the win send nothing.
    goal->OnProgressChanged.Add([&](float p) { progress.push_back(p); });

    Kill(3); // before the game starts
    EXPECT_EQ(goal->Killed(), 0);
    game->StartGame();
    EnemySystem::Enemy::OnAnyEnemyDie(nullptr); // an announcement without an enemy is no kill
    Kill(7);
    EXPECT_EQ(goal->Killed(), 7);
    EXPECT_EQ(game->winCalls, 0);
    EXPECT_FLOAT_EQ(goal->Progress(), 7.0f / 8.0f);

    Kill(1);
    EXPECT_EQ(game->winCalls, 1);
    EXPECT_EQ(game->CurrentState(), GameState::Win);
    EXPECT_TRUE(goal->IsReached());
    EXPECT_EQ(LevelsManager::Instance->CurrentLevelIndex(), 3) << "the win advanced the level";
    // Worked out again for level 3, the target would be 5 + 2 * 3 = 11, and the goal just reached
    // would look unfinished.
    EXPECT_EQ(goal->Target(), 8) << "the open level keeps its target";

    Kill(5); // after the win
    EXPECT_EQ(goal->Killed(), 8);
    EXPECT_EQ(game->winCalls, 1);
    ASSERT_EQ(progress.size(), 8u);
    EXPECT_FLOAT_EQ(progress.front(), 1.0f / 8.0f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(LevelGoalTest, ALostLevelStopsCountingAndNeverWins)
{
    LevelGoal* goal = MakeGoal(1);
    game->StartGame();
    // Four of the five needed: a single kill counted after the loss would already win.
    Kill(4);
    game->Lose();
    Kill(10);
    EXPECT_EQ(goal->Killed(), 4);
    EXPECT_EQ(game->winCalls, 0);
    EXPECT_FALSE(goal->IsReached());
    EXPECT_EQ(game->CurrentState(), GameState::Lose);
}

TEST_F(LevelGoalTest, ADisabledGoalHearsNoKills)
{
    LevelGoal* goal = MakeGoal(1);
    game->StartGame();
    goal->SetEnabled(false);
    // Nine kills would pass the target of 5. The two after enabling show that the goal listens
    // again and did not catch up on what it missed.
    Kill(9);
    goal->SetEnabled(true);
    Kill(2);
    EXPECT_EQ(goal->Killed(), 2);
    EXPECT_EQ(game->winCalls, 0);
}

TEST_F(LevelGoalTest, TheReportShowsTheOpenGoalAndTheRunsWins)
{
    // With nothing added per level the target is 4, and 1 / 4 is exact in binary, so the JSON can
    // be compared for equality.
    LevelGoal* goal = MakeGoal(1, 4, 0);
    game->StartGame();
    Kill(1);
    EXPECT_EQ(Report()["goal"],
              (nlohmann::json{{"killed", 1}, {"target", 4}, {"progress", 0.25}, {"reached", false}, {"wins", 0}}));
    Kill(3);
    EXPECT_EQ(Report()["goal"],
              (nlohmann::json{{"killed", 4}, {"target", 4}, {"progress", 1.0}, {"reached", true}, {"wins", 1}}));

    // The next level's goal starts afresh; the run's wins stay.
    runtime().Destroy(&goal->gameObject());
    StepFrames(1);
    EXPECT_FALSE(Report().contains("goal"));
    // The win count survives the destruction of the goal that earned it, so it is kept outside the
    // component, while the kill count starts at 0 with the new one.
    MakeGoal(2, 4, 0);
    EXPECT_EQ(Report()["goal"]["killed"], 0);
    EXPECT_EQ(Report()["goal"]["wins"], 1);
}

} // namespace
} // namespace Korvend::World
