// The shipped content end to end, headless: the splash reaches the Game scene, a scripted start
// and win (debug keys) advance the level, play "Win" and move the palette on, and a second run
// with the same saves starts where the first ended.

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

// Two runs share one saves folder. The first is driven by the replayed debug keys; the second gets
// neither a script nor --debug, so level 2 and palette 1 in its report can only come from what the
// first run saved.
TEST(GameFlowEndToEnd, AScriptedWinAdvancesTheLevelAndTheNextRunStartsThere)
{
    Engine::Testing::TempDir dir;
    auto saves = (dir / "saves").string();
    auto script = dir / "win.txt";
    // The stream is a temporary, destroyed at the end of this statement, so the script is flushed
    // and closed before the program opens it.
    std::ofstream(script) << "# korvend input v1\n"
                             "20 key down LeftShift\n21 key down S\n22 key up S\n"
                             "30 key down W\n31 key up W\n32 key up LeftShift\n"
                             "60 quit\n";
    auto first = dir / "first.json";
    auto run = RunProgram(
        {"--headless", "--debug", "--save-dir", saves, "--replay", script.string(), "--report", first.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto report = ReadJson(first);
    // ReadJson gives a discarded value instead of throwing when the report is absent or malformed.
    // Indexing such a value by key would throw, so the test stops here and shows the program's
    // output.
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["state"], "Win");
    EXPECT_EQ(report["level"]["current"], 2);
    EXPECT_EQ(report["level"]["continued"], 2);
    EXPECT_EQ(report["palette"]["current"], 1);
    EXPECT_EQ(report["sounds"]["Win"], 1);
    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
    // The whole log is searched as one JSON text, so the state change may stand in any line of it.
    EXPECT_NE(report["log"].dump().find("New State => Win Old State => InGame"), std::string::npos);

    auto second = dir / "second.json";
    // No quit event here: the frame count ends the run, long enough to load the scene and report
    // it before play begins.
    run = RunProgram({"--headless", "--frames", "30", "--save-dir", saves, "--report", second.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    report = ReadJson(second);
    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["state"], "PreGame");
    EXPECT_EQ(report["level"]["current"], 2);
    EXPECT_EQ(report["level"]["name"], "Level 2");
    EXPECT_EQ(report["palette"]["current"], 1);
    // Sounds are counted per run, so zero shows that the saved win is not played out again at the
    // start.
    EXPECT_EQ(report["sounds"]["Win"], 0);
}

// Sends the same Shift and S presses that start the level in the test above, but without --debug.
// The state must stay PreGame and the level 1, which a fresh saves folder begins with.
TEST(GameFlowEndToEnd, WithoutDebugTheDebugKeysDoNothing)
{
    Engine::Testing::TempDir dir;
    auto script = dir / "keys.txt";
    std::ofstream(script) << "# korvend input v1\n20 key down LeftShift\n21 key down S\n22 key up S\n40 quit\n";
    auto path = dir / "r.json";
    auto run = RunProgram(
        {"--headless", "--save-dir", (dir / "saves").string(), "--replay", script.string(), "--report", path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto report = ReadJson(path);
    EXPECT_EQ(report["state"], "PreGame");
    EXPECT_EQ(report["level"]["current"], 1);
}

// The taps start the level (frame 60), pause it (100), flip the switch (140) and resume (170). The
// second run touches no setting, so its silence must come from the saves.
TEST(GameFlowEndToEnd, SoundEffectsSwitchedOffInThePauseMenuStayOffInTheNextRun)
{
    Engine::Testing::TempDir dir;
    auto saves = (dir / "saves").string();
    auto script = dir / "settings.txt";
    // Screen pixels of the shipped layout at 540 x 960: the field, the pause button, the sound
    // effects switch and the resume button.
    std::ofstream(script) << "# korvend input v1\n60 tap 270 700\n100 tap 477 832\n140 tap 390 425\n"
                             "170 tap 270 605\n200 quit\n";
    auto first = dir / "first.json";
    auto run = RunProgram({"--headless", "--save-dir", saves, "--replay", script.string(), "--report", first.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto report = ReadJson(first);
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["state"], "InGame");
    EXPECT_EQ(report["paused"], false) << "resumed";
    EXPECT_EQ(report["sounds"]["effects"]["clips"]["Click"]["heard"], 2) << "the pause button and the field's press";
    EXPECT_GE(report["sounds"]["effects"]["muted"].get<int>(), 1) << "the switch's own click and what follows";

    auto second = dir / "second.json";
    run = RunProgram({"--headless", "--autoplay", "--seed", "1", "--seconds", "30", "--save-dir", saves, "--report",
                      second.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    report = ReadJson(second);
    // Proves there was something to silence: with no shots fired, zero effects heard would pass
    // without testing the switch.
    EXPECT_GT(report["projectiles"]["fired"].get<int>(), 20);
    EXPECT_EQ(report["sounds"]["effects"]["heard"], 0) << report["sounds"].dump();
    EXPECT_GT(report["sounds"]["effects"]["clips"]["Shoot"]["muted"].get<int>(), 20);
    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
}

} // namespace
} // namespace Korvend::App
