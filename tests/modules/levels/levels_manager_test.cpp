/*
 * Checks how LevelsManager counts, stores, opens and reports levels. Tests put counters or stars
 * into the stores first, then SetUpLevels applies the field changes and runs Setup, which reads
 * both. Two counters move on a win: the current one loops at the level count, the continued one
 * keeps growing. They reach the store only through Save, while stars go to the integer store at
 * once. A picked level overrides the current one until it is won, lost or ended.
 */
#include "modules/levels/levels_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Loomwork::Modules::LevelsSystem {
namespace {

class LevelsManagerTest : public Testing::FrameworkTest {
protected:
    // A manager that survives scene loads, set up by hand; `author` changes its fields first.
    template <class F>
    LevelsManager* SetUpLevels(F&& author)
    {
        Engine::GameObject* object = Create("Levels");
        // Some tests open scenes, and the manager must outlive the load to be asked about its
        // state afterwards.
        runtime().DontDestroyOnLoad(object);
        auto* levels = object->AddComponent<LevelsManager>();
        // The fields are changed before Setup, which builds the level list from them.
        author(*levels);
        levels->Setup(InactiveRoot());
        return levels;
    }
    LevelsManager* SetUpLevels()
    {
        return SetUpLevels([](LevelsManager&) {});
    }
    // Has to run before SetUpLevels, since the counters are read during Setup.
    void StoreCounters(int current, int continued)
    {
        Save().SetInt("CurrentLevelKey", current);
        Save().SetInt("CurrentContinuesLevelKey", continued);
    }
    // Level scenes that only exist for the test; the active scene's name tells what was opened.
    void WriteLevelScenes()
    {
        for (const char* name : {"Game", "Level 3", "Level 7"})
            WriteContent(std::string("scenes/") + name + ".json", R"({ "objects": [] })");
    }
};

TEST_F(LevelsManagerTest, AFreshStoreStartsAtLevelOneOfAHundredAndSavesBothCounters)
{
    LevelsManager* levels = SetUpLevels();
    EXPECT_EQ(LevelsManager::Instance, levels);
    EXPECT_EQ(levels->MainSceneName(), "Game");
    EXPECT_FALSE(levels->Endless());
    EXPECT_TRUE(levels->UseOneScene());
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 1);
    // Levels count from 1 and the list from 0, so level 100 is at index 99.
    ASSERT_EQ(levels->GetAllLevels().size(), 100u);
    EXPECT_EQ(levels->GetAllLevels()[99]->LevelName(), "Level 100");
    EXPECT_EQ(levels->GetAllLevels()[99]->LevelIndex(), 100);
    EXPECT_EQ(levels->GetCurrentLevel(), levels->GetAllLevels()[0]);
    EXPECT_EQ(levels->GetCurrentLevel()->LevelStars(), 0);
    EXPECT_FALSE(levels->GetCurrentLevel()->LevelPlayed());

    // Setup alone writes nothing; the key appears with the first Save.
    EXPECT_FALSE(Save().HasKey("CurrentLevelKey"));
    levels->Save(); // unchanged counters are written too
    EXPECT_EQ(Save().GetInt("CurrentLevelKey", -1), 1);
    EXPECT_EQ(Save().GetInt("CurrentContinuesLevelKey", -1), 1);
}

// wonLevel differs from current when the stored counter lies beyond the count: 150 of 100 plays
// level 100, and a win then loops to 1 and moves the continued counter to 151.
struct WinCase {
    int levelsCount, current, continued;
    int wonLevel; // the level GetCurrentLevel names before the win
    int currentAfter, continuedAfter;
};

class LevelsLoopTest : public LevelsManagerTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelsLoopTest, AWinAdvancesBothCountersAndOnlyTheCurrentOneLoops)
{
    const WinCase& c = GetParam();
    StoreCounters(c.current, c.continued);
    LevelsManager* levels = SetUpLevels([&](LevelsManager& l) { l.levelsCount = c.levelsCount; });
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), c.wonLevel);

    levels->WinCurrentLevel(1);
    EXPECT_EQ(levels->CurrentLevelIndex(), c.currentAfter);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), c.continuedAfter);
    // The stars belong to the level that was played, not to the one the counter has moved on to.
    EXPECT_EQ(Ints().GetInt("StarsLevel " + std::to_string(c.wonLevel), 0), 1);
    EXPECT_EQ(Save().GetInt("CurrentLevelKey", -1), c.current) << "the counters wait for the next save";

    levels->Save();
    // A second manager stands for the next run: it has only the stores to read from, so matching
    // counters prove that Save wrote them.
    LevelsManager* nextRun = SetUpLevels([&](LevelsManager& l) { l.levelsCount = c.levelsCount; });
    EXPECT_EQ(nextRun->CurrentLevelIndex(), c.currentAfter);
    EXPECT_EQ(nextRun->CurrentContinuesLevelIndex(), c.continuedAfter);
    EXPECT_TRUE(nextRun->GetAllLevels()[std::size_t(c.wonLevel - 1)]->LevelPlayed());
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelsLoopTest,
                         ::testing::Values(WinCase{100, 1, 1, 1, 2, 2},         // the first win
                                           WinCase{100, 100, 100, 100, 1, 101}, // the last level loops
                                           WinCase{3, 3, 9, 3, 1, 10},          // a later loop
                                           WinCase{100, 150, 150, 100, 1, 151}, // stored beyond the count
                                           WinCase{1, 1, 4, 1, 1, 5}));         // one level, played again and again

TEST_F(LevelsManagerTest, StarsAreKeptPerLevelAndOnlyRaised)
{
    Ints().SetInt("StarsLevel 2", 2);
    LevelsManager* levels = SetUpLevels();
    const auto level2 = levels->GetAllLevels()[1];
    EXPECT_EQ(level2->LevelStars(), 2);
    EXPECT_TRUE(level2->LevelPlayed());

    // 1 is below the stored best of 2 and changes nothing; the 3 further down raises it.
    level2->WinLevel(1);
    EXPECT_EQ(level2->LevelStars(), 2);
    EXPECT_EQ(Ints().GetInt("StarsLevel 2", 0), 2);
    level2->WinLevel(3);
    EXPECT_EQ(level2->LevelStars(), 3);
    EXPECT_EQ(Ints().GetInt("StarsLevel 2", 0), 3) << "stars are written at once";
    EXPECT_FALSE(Ints().HasKey("StarsLevel 1"));
    EXPECT_FALSE(Save().HasKey("StarsLevel 2")) << "stars live in the integer store only";
}

TEST_F(LevelsManagerTest, LevelLinesAreWrittenWithDebugModeOff)
{
    StoreCounters(4, 4);
    LevelsManager* levels = SetUpLevels();
    levels->StartCurrentLevel();
    levels->LoseCurrentLevel();
    levels->EndCurrentLevel();
    levels->WinCurrentLevel(1);
    std::vector<std::string> lines;
    for (const auto& line : log().Lines()) lines.push_back(line.text);
    // The whole log is compared, so Setup must not have logged anything and each call must write
    // exactly one line.
    EXPECT_EQ(lines, (std::vector<std::string>{"Start Level Level 4", "Lose Level Level 4", "End Level Level 4",
                                               "Win Level Level 4"}));
}

TEST_F(LevelsManagerTest, APickedLevelIsPlayedWithoutMovingTheCountersUntilItEnds)
{
    WriteLevelScenes();
    StoreCounters(7, 7);
    // Without the single scene a level opens the scene that has its own name.
    LevelsManager* levels = SetUpLevels([](LevelsManager& l) { l.useOneScene = false; });
    const auto level3 = levels->GetAllLevels()[2];

    levels->OpenCustomLevel(level3);
    // Opening only asks for the load; the frames let it finish before the active scene is checked.
    StepFrames(4);
    EXPECT_EQ(runtime().activeScene().name(), "Level 3");
    EXPECT_EQ(levels->GetCurrentLevel(), level3);
    // The win gives level 3 its star and ends the pick, so GetCurrentLevel goes back to level 7
    // and both counters stay at 7.
    levels->WinCurrentLevel(1);
    EXPECT_EQ(level3->LevelStars(), 1);
    EXPECT_EQ(levels->CurrentLevelIndex(), 7);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 7);
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), 7);

    // A loss and a restart end the pick too.
    levels->OpenCustomLevel(level3);
    levels->LoseCurrentLevel();
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), 7);
    levels->OpenCustomLevel(level3);
    levels->EndCurrentLevel();
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), 7);

    // Picking the current level is playing it: a win advances.
    levels->OpenCustomLevel(levels->GetAllLevels()[6]);
    // Three opens have been asked for since the last step, and 3 * 4 = 12 frames allow each as
    // many as the single one had.
    StepFrames(12); // the loads asked for above come first
    EXPECT_EQ(runtime().activeScene().name(), "Level 7");
    // The picked level is the current one, so this win counts: 7 becomes 8 on both counters.
    levels->WinCurrentLevel(1);
    EXPECT_EQ(levels->CurrentLevelIndex(), 8);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 8);
}

TEST_F(LevelsManagerTest, WithOneSceneEveryLevelOpensTheMainScene)
{
    WriteLevelScenes();
    StoreCounters(7, 7);
    LevelsManager* levels = SetUpLevels();
    levels->OpenCustomLevel(levels->GetAllLevels()[2]);
    StepFrames(4);
    EXPECT_EQ(runtime().activeScene().name(), "Game");
    // The scene still opens without a SceneLoader; its absence is only a warning.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "No SceneLoader is set up"));
}

TEST_F(LevelsManagerTest, EndlessLevelsAreMadeOnDemandAndNeverLoop)
{
    WriteLevelScenes();
    StoreCounters(7, 7);
    LevelsManager* levels = SetUpLevels([](LevelsManager& l) {
        l.endless = true;
        // The count equals the current level, so a mode that still looped would go to 1 instead of
        // 8 after the win.
        l.levelsCount = 7;
    });
    EXPECT_TRUE(levels->GetAllLevels().empty());
    auto before = levels->GetCurrentLevel();
    // `before` keeps the first record alive, so the second cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(before, levels->GetCurrentLevel()) << "a fresh record on every call";

    levels->WinCurrentLevel(3);
    EXPECT_EQ(levels->CurrentLevelIndex(), 8);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 8);
    EXPECT_EQ(levels->GetCurrentLevel()->LevelName(), "Level 8");
    EXPECT_FALSE(Ints().HasKey("StarsLevel 7")) << "no stars in endless mode";

    // The scene "Game" exists, so an open that went through would succeed and be seen here.
    levels->OpenCustomLevel(before);
    StepFrames(4);
    EXPECT_NE(runtime().activeScene().name(), "Game") << "nothing is opened in endless mode";
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), 8);
}

TEST_F(LevelsManagerTest, ALevelCountBelowOneIsReportedAndOneLevelIsPlayed)
{
    // Zero and a negative count end the same way: an error and a list of one level.
    for (int count : {0, -3}) {
        log().Clear();
        LevelsManager* levels = SetUpLevels([&](LevelsManager& l) { l.levelsCount = count; });
        EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "levelsCount is " + std::to_string(count))) << count;
        ASSERT_EQ(levels->GetAllLevels().size(), 1u);
        EXPECT_EQ(levels->GetCurrentLevel()->LevelName(), "Level 1");
        levels->WinCurrentLevel(1);
        // With one level the current counter loops from 1 to 1, while the continued one goes on to
        // 2.
        EXPECT_EQ(levels->CurrentLevelIndex(), 1);
        EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 2);
    }
}

TEST_F(LevelsManagerTest, DamagedCountersBelowOneAreBroughtBackToTheFirstLevel)
{
    StoreCounters(-2, 0);
    LevelsManager* levels = SetUpLevels();
    // One warning for each counter, as -2 and 0 are both below 1.
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log().Contains("\"CurrentLevelKey\" is -2"));
    EXPECT_EQ(levels->CurrentLevelIndex(), 1);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 1);
    levels->WinCurrentLevel(1);
    EXPECT_EQ(levels->GetCurrentLevel()->LevelIndex(), 2) << "the first win moves on";
}

TEST_F(LevelsManagerTest, TheReportNamesTheCurrentLevelUntilTheManagerGoes)
{
    StoreCounters(100, 300);
    // The prefix goes in front of the level index, so level 100 is reported as "Stage 100".
    LevelsManager* levels = SetUpLevels([](LevelsManager& l) { l.levelPrefix = "Stage "; });
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["level"], (nlohmann::json{{"current", 100}, {"continued", 300}, {"name", "Stage 100"}}));

    runtime().Destroy(&levels->gameObject());
    // The frame lets the destruction take effect; only then are Instance and the report section
    // gone.
    StepFrames(1);
    EXPECT_EQ(LevelsManager::Instance, nullptr);
    // Fill adds to the object it is given, so the old "level" entry has to be dropped before the
    // second check.
    report = nlohmann::json::object();
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_FALSE(report.contains("level"));
}

} // namespace
} // namespace Loomwork::Modules::LevelsSystem
