// A new player's first minutes on the shipped content, through the program and scripted touches
// only: the first button is bought (it lands on a random free cell, so every seed is another
// player), the field is tapped every second, and level 1 must leave time to learn; the drag hint
// shows while no cannon has a button. Dragging the button under its cannon kills within seconds,
// and the hint, once learnt, stays away after the program is started again.

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

// Screen pixels of the shipped layout at 540 x 960, origin bottom left: the purchase button, and a
// spot of the field between the danger line and the enemies. A world unit is 60 pixels, the
// world's origin the screen's centre.
constexpr const char* Buy = "60 tap 270 40\n";
constexpr int FirstTapFrame = 120;
int PixelX(double worldX) { return int(std::lround(270 + 60 * worldX)); }
int PixelY(double worldY) { return int(std::lround(480 + 60 * worldY)); }
constexpr double TopRowY = -3; // the cells right under the cannons

// Taps on the field once a second from `fromFrame` for `seconds`.
std::string TapsEverySecond(int fromFrame, int seconds)
{
    std::ostringstream taps;
    for (int i = 0; i < seconds; ++i) taps << fromFrame + 60 * i << " tap 270 660\n";
    return taps.str();
}

nlohmann::json RunScript(Engine::Testing::TempDir& dir, const std::string& name, const std::string& saves, int seed,
                         const std::string& script, double seconds)
{
    auto input = dir / (name + ".txt");
    auto report = dir / (name + ".json");
    std::ofstream(input) << "# korvend input v1\n" << script;
    auto run =
        RunProgram({"--headless", "--no-draw", "--seed", std::to_string(seed), "--seconds", std::to_string(seconds),
                    "--save-dir", saves, "--replay", input.string(), "--report", report.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    return ReadJson(report);
}

TEST(NewPlayerEndToEnd, LeavingTheFirstButtonWhereItLandedSurvivesHalfAMinuteAndShowsTheDrag)
{
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Testing::TempDir dir;
        // 30 s of play after the tap that starts the level.
        auto report = RunScript(dir, "idle", (dir / "saves").string(), seed, Buy + TapsEverySecond(FirstTapFrame, 31),
                                FirstTapFrame / 60.0 + 30.5);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["state"], "InGame");
        EXPECT_TRUE(report["lost"].is_null()) << "lost at " << report["lost"];
        EXPECT_EQ(report["tuning"]["level"], 1);
        ASSERT_EQ(report["buttons"].size(), 1u);
        // A button that landed right under a cannon fires already: nothing to teach.
        bool underACannon = report["buttons"][0]["position"][1].get<double>() > TopRowY - 0.5;
        const auto& hint = report["hints"]["drag"];
        EXPECT_EQ(hint["shown"], underACannon ? 0 : 1);
        EXPECT_EQ(hint["onScreen"], !underACannon);
        EXPECT_EQ(hint["done"], false);
        if (underACannon) EXPECT_GT(report["enemies"]["killed"].get<int>(), 0);
        else EXPECT_EQ(report["enemies"]["killed"], 0) << "nothing fires from below the top row";
        EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
    }
}

TEST(NewPlayerEndToEnd, DraggingTheButtonUnderItsCannonKillsWithinSecondsAndTheHintStaysLearnt)
{
    for (int seed : {1, 2, 4}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Engine::Testing::TempDir dir;
        const std::string start = std::string(Buy) + std::to_string(FirstTapFrame) + " tap 270 660\n";
        // Where the bought button lands: the same seed and touches land it there again.
        auto landed = RunScript(dir, "landing", (dir / "probe").string(), seed, start, 2.5);
        ASSERT_EQ(landed["buttons"].size(), 1u);
        const double x = landed["buttons"][0]["position"][0].get<double>();
        const double y = landed["buttons"][0]["position"][1].get<double>();
        ASSERT_LT(y, TopRowY - 0.5) << "this seed lands the button under a cannon; pick another";

        // Hold it past the drag time, carry it straight up to the top cell and let go; then tap on.
        std::ostringstream drag;
        const int down = 180, up = 222;
        drag << down << " down 0 " << PixelX(x) << ' ' << PixelY(y) << '\n';
        for (int i = 1; i <= 6; ++i)
            drag << down + 18 + 3 * i << " move 0 " << PixelX(x) << ' ' << PixelY(y + (TopRowY - y) * i / 6) << '\n';
        drag << up << " up 0 " << PixelX(x) << ' ' << PixelY(TopRowY) << '\n';
        const std::string saves = (dir / "saves").string();
        auto report =
            RunScript(dir, "drag", saves, seed, start + drag.str() + TapsEverySecond(up + 30, 4), up / 60.0 + 5);
        ASSERT_TRUE(report.is_object());
        ASSERT_EQ(report["buttons"].size(), 1u);
        EXPECT_EQ(report["buttons"][0]["position"][1], TopRowY) << "the drag put the button under its cannon";
        EXPECT_GT(report["enemies"]["killed"].get<int>(), 0) << "kills within 5 s of the drag";
        EXPECT_EQ(report["hints"]["drag"]["shown"], 1);
        EXPECT_EQ(report["hints"]["drag"]["onScreen"], false);
        EXPECT_EQ(report["hints"]["drag"]["done"], true);

        // The next start of the program: the same first minutes show no drag hint.
        auto again = RunScript(dir, "again", saves, seed, start + TapsEverySecond(FirstTapFrame + 60, 3), 6);
        ASSERT_TRUE(again.is_object());
        EXPECT_EQ(again["hints"]["drag"]["done"], true);
        EXPECT_EQ(again["hints"]["drag"]["shown"], 0);
        EXPECT_EQ(again["hints"]["drag"]["onScreen"], false);
        EXPECT_EQ(again["errors"], 0) << again["log"].dump(1);
    }
}

} // namespace
} // namespace Korvend::App
