/*
 * Sends game state events to the analytics manager and compares the log lines it writes as whole
 * lists, so an extra line fails a test as surely as a missing one. Entering the game takes the
 * current level and logs a start, and a win or a loss logs the end under that same level. The
 * fixture sets up the levels manager before the analytics manager and clears the log last, so
 * setup output never reaches a comparison.
 */
#include "modules/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "modules/levels/levels_manager.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Loomwork::Modules::AnalyticsSystem {
namespace {

using Core::GameState;
using Core::GameStateEvent;
using LevelsSystem::LevelsManager;

class AnalyticsManagerTest : public Testing::FrameworkTest {
protected:
    LevelsManager* levels = nullptr;
    AnalyticsManager* analytics = nullptr;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Saved before the levels manager is created, so its setup finds the value; the "Level 4"
        // in the expected lines comes from here.
        Save().SetInt("CurrentLevelKey", 4);
        levels = Create("Levels")->AddComponent<LevelsManager>();
        levels->Setup(InactiveRoot());
        analytics = Create("Analytics")->AddComponent<AnalyticsManager>();
        analytics->Setup(InactiveRoot());
        log().Clear();
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : const_cast<AnalyticsManagerTest*>(this)->log().Lines()) lines.push_back(line.text);
        return lines;
    }
};

TEST_F(AnalyticsManagerTest, AStartedGameIsTrackedAtItsStartAndItsEndUnderItsLevel)
{
    // Both games run on the same manager, so the second pass also shows that a finished game does
    // not disturb the tracking of the next.
    for (GameState end : {GameState::Lose, GameState::Win}) {
        log().Clear();
        GameStateEvent::Trigger(GameState::PreGame, false);
        GameStateEvent::Trigger(GameState::InGame, false);
        GameStateEvent::Trigger(end, false);
        GameStateEvent::Trigger(GameState::None, false);
        std::string endWord = end == GameState::Win ? "Win" : "Lose";
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{"Track <color=White>Start</color> Game Progression Level 4",
                                            "Track <color=White>" + endWord + "</color> Game Progression Level 4"}));
    }
}

TEST_F(AnalyticsManagerTest, TheWinNamesTheLevelTakenAtTheStartEvenWhenTheLevelHasMovedOn)
{
    GameStateEvent::Trigger(GameState::InGame, false);
    // Moves the current level on while the game is still tracked, so a level looked up afresh at
    // the win would give another name.
    levels->WinCurrentLevel(1); // the game manager records the win before the Win state
    // Drops the start line and whatever recording the win wrote, which leaves the end line alone
    // to compare.
    log().Clear();
    GameStateEvent::Trigger(GameState::Win, false);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Track <color=White>Win</color> Game Progression Level 4"}));
}

TEST_F(AnalyticsManagerTest, WithDebugModeOffNothingIsWrittenButTheLevelIsStillTaken)
{
    // The flag silences the log lines alone; the level is still taken at the start and kept after
    // the loss.
    analytics->debugMode = false;
    GameStateEvent::Trigger(GameState::InGame, false);
    GameStateEvent::Trigger(GameState::Lose, false);
    EXPECT_TRUE(Lines().empty());
    ASSERT_TRUE(analytics->CurrentLevel());
    EXPECT_EQ(analytics->CurrentLevel()->LevelName(), "Level 4");
}

TEST_F(AnalyticsManagerTest, ADisabledManagerNoLongerListens)
{
    analytics->SetEnabled(false);
    GameStateEvent::Trigger(GameState::InGame, false);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(analytics->CurrentLevel());
}

TEST_F(AnalyticsManagerTest, WithoutALevelsManagerTheStartIsTrackedWithoutALevelAndWarned)
{
    // The frame after the call lets the destruction take effect before the event looks for a
    // levels manager.
    runtime().Destroy(&levels->gameObject());
    StepFrames(1);
    GameStateEvent::Trigger(GameState::InGame, false);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "no LevelsManager"));
    // The text ends in a space because the level name that would follow it is empty.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "Track <color=White>Start</color> Game Progression "));
    EXPECT_FALSE(analytics->CurrentLevel());
}

} // namespace
} // namespace Loomwork::Modules::AnalyticsSystem
