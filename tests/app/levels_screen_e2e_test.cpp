// The levels screen of the shipped game end to end, headless and through touches only: opened from
// the start screen, swiped to the second page and back, closed, and an earlier level played from it.

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

// SetUp plays a first run that leaves level 2 current in `saves`; each test then makes one more
// run on those saves through Play and reads its report.
class LevelsScreenEndToEnd : public ::testing::Test {
protected:
    // Screen pixels of the shipped layout at 540 x 960: the start screen's levels button, the
    // first slot, the back button and the field.
    static constexpr const char* OpenLevels = "40 tap 62 827\n";
    // One finger travels 300 pixels to the left, from x 450 to 150, in steps over ten frames, so
    // that it is seen as a swipe and not as a tap.
    static constexpr const char* ToPageTwo = "100 down 0 450 500\n102 move 0 400 500\n104 move 0 300 500\n"
                                             "106 move 0 200 500\n108 move 0 150 500\n110 up 0 150 500\n";
    // The same distance to the right, from x 100 to 400, starting 90 frames after the first swipe
    // has ended.
    static constexpr const char* BackToPageOne = "200 down 0 100 500\n202 move 0 150 500\n204 move 0 250 500\n"
                                                 "206 move 0 350 500\n208 move 0 400 500\n210 up 0 400 500\n";

    void SetUp() override
    {
        // Level 1 is won first (debug keys), so levels 1 and 2 are open and 2 is the one to play.
        auto script = dir / "win.txt";
        std::ofstream(script) << "# korvend input v1\n20 key down LeftShift\n21 key down S\n22 key up S\n"
                                 "30 key down W\n31 key up W\n32 key up LeftShift\n60 quit\n";
        // No report is asked for: only the saves matter here, and the tests' own reports show
        // whether the win was kept.
        auto run = RunProgram({"--headless", "--no-draw", "--debug", "--save-dir", saves, "--replay", script.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }

    // `name` becomes both the script's and the report's file name, so two calls in one test need
    // different names. The 2000 frames are only an upper limit, as each script quits by frame 600.
    nlohmann::json Play(const std::string& name, const std::string& events)
    {
        auto script = dir / (name + ".txt");
        std::ofstream(script) << "# korvend input v1\n" << events;
        auto path = dir / (name + ".json");
        auto run = RunProgram({"--headless", "--no-draw", "--frames", "2000", "--save-dir", saves, "--replay",
                               script.string(), "--report", path.string()});
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value, which a function
        // returning JSON cannot do.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return ReadJson(path);
    }

    // Must stay declared before `saves`, whose initializer uses it; members are initialized in the
    // order of declaration.
    Engine::Testing::TempDir dir;
    std::string saves = (dir / "saves").string();
};

// One swipe ending on page 2 shows that the screen had opened on page 1, the page of current level
// 2.
TEST_F(LevelsScreenEndToEnd, ItOpensOnTheCurrentLevelsPageAndASwipeTurnsToTheSecond)
{
    auto report = Play("second", std::string(OpenLevels) + ToPageTwo + "180 quit\n");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["menus"], nlohmann::json::array({"Levels"}));
    // Compares the whole object, so a field added to the report's levelsMenu fails here too; the
    // order of the keys does not matter.
    EXPECT_EQ(report["levelsMenu"],
              (nlohmann::json{{"open", true}, {"page", 2}, {"pages", 7}, {"slots", 100}, {"endless", false}}));
    EXPECT_EQ(report["state"], "PreGame") << "the field under the screen took no touch";
    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
}

TEST_F(LevelsScreenEndToEnd, SwipedBackAndClosedItReturnsToTheStartScreen)
{
    // The tap at frame 300 is on the back button, long after the second swipe ended at 210.
    auto report = Play("closed", std::string(OpenLevels) + ToPageTwo + BackToPageOne + "300 tap 270 150\n380 quit\n");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["menus"], nlohmann::json::array({"Start"}));
    EXPECT_EQ(report["levelsMenu"]["open"], false);
    EXPECT_EQ(report["levelsMenu"]["page"], 1);
    EXPECT_EQ(report["state"], "PreGame");
    // The swipes pass over the slots; a third click would mean one of them was taken for a press.
    EXPECT_EQ(report["sounds"]["effects"]["clips"]["Click"]["heard"], 2) << "the two menu buttons, once each";
}

// After swiping there and back, frame 300 taps the first slot and frame 500 taps the field to
// start play. The level being played is then Level 1, while the saved progress still says 2.
TEST_F(LevelsScreenEndToEnd, ATapOnAnOpenLevelPlaysItAndLeavesTheCountersAlone)
{
    auto report = Play("play", std::string(OpenLevels) + ToPageTwo + BackToPageOne +
                                   "300 tap 100 695\n500 tap 270 660\n600 quit\n");
    ASSERT_TRUE(report.is_object());
    EXPECT_EQ(report["state"], "InGame");
    EXPECT_EQ(report["menus"], nlohmann::json::array({"Game"}));
    EXPECT_EQ(report["level"]["name"], "Level 1");
    EXPECT_EQ(report["level"]["current"], 2);
    EXPECT_EQ(report["level"]["continued"], 2);
    EXPECT_FALSE(report.contains("levelsMenu")) << "the reloaded level has not opened it";
    const std::string log = report["log"].dump();
    EXPECT_NE(log.find("Clicked On Slot Level 1"), std::string::npos) << report["log"].dump(1);
    EXPECT_NE(log.find("Start Level Level 1"), std::string::npos);
    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
}

} // namespace
} // namespace Korvend::App
