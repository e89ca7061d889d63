// The program on the shipped content, headless: twenty simulated minutes of autoplay as the soak test,
// and the same seed and replay giving the same run twice.

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

TEST(AutoplayEndToEnd, TwentyMinutesKillEarnSpendAndStayWithinEveryPool)
{
    Engine::Testing::TempDir dir;
    auto path = dir / "soak.json";
    // Drawing is left out to keep the soak quick under the sanitizers; it does not steer the game.
    // The first levels give a new player time, so the bot needs twenty minutes to reach the pace at
    // which it loses now and then.
    auto run = RunProgram({"--headless", "--no-draw", "--autoplay", "--seed", "1", "--seconds", "1200", "--save-dir",
                           (dir / "saves").string(), "--report", path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    auto report = ReadJson(path);
    ASSERT_TRUE(report.is_object()) << run.output.substr(0, 4000);

    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
    EXPECT_EQ(report["frames"], 72000);
    // The level goals win levels and the bot goes on through the next-level button; a loss is
    // left through retry; the pause menu opens and closes now and then.
    const auto& bot = report["autoplay"];
    EXPECT_GE(bot["wins"].get<int>(), 4);
    EXPECT_EQ(report["goal"]["wins"], bot["wins"]);
    EXPECT_GE(bot["nextLevels"].get<int>(), bot["wins"].get<int>() - 1);
    EXPECT_GE(bot["losses"].get<int>(), 1);
    EXPECT_GE(bot["retries"].get<int>(), bot["losses"].get<int>() - 1);
    EXPECT_GE(bot["pauses"].get<int>(), 3);
    // Before a level starts it visits the levels screen now and then: a swipe away and back, and
    // every other time a tap on the marked level, which keeps the level count below in step.
    EXPECT_GE(bot["levelsVisits"].get<int>(), 2);
    EXPECT_EQ(bot["levelsSwipes"].get<int>(), 2 * bot["levelsVisits"].get<int>());
    EXPECT_GE(bot["levelsPlays"].get<int>(), 1);
    EXPECT_EQ(report["level"]["current"].get<int>(), 1 + bot["wins"].get<int>());
    EXPECT_GT(report["enemies"]["killed"].get<int>(), 100);
    EXPECT_GT(report["projectiles"]["fired"].get<int>(), 1000);
    // Every purchase past the first of each level was paid for by kills.
    EXPECT_GT(report["autoplay"]["purchases"].get<int>(), report["autoplay"]["retries"].get<int>() + 10);
    EXPECT_GT(report["autoplay"]["merges"].get<int>(), 10);
    // The start screen's shop is visited now and then; a level after the second win starts with
    // the diamonds for the cheapest skin, and the bot buys it.
    EXPECT_GE(bot["shopVisits"].get<int>(), 1);
    EXPECT_EQ(report["shop"]["Skins"]["open"].size(), 1u + bot["skinsBought"].get<unsigned>());
    if (bot["wins"].get<int>() >= 3) {
        EXPECT_GE(bot["skinsBought"].get<int>(), 1);
    }
    ASSERT_TRUE(report["pools"].is_object());
    for (const char* pool : {"projectiles", "blocks", "bursts", "enemyDeaths"}) {
        SCOPED_TRACE(pool);
        const auto& counts = report["pools"][pool];
        ASSERT_TRUE(counts.is_object());
        EXPECT_LE(counts["created"].get<int>(), counts["capacity"].get<int>());
        EXPECT_LE(counts["inUse"].get<int>(), counts["capacity"].get<int>());
        // Copies come back by themselves: the capacity never had to take one back.
        EXPECT_EQ(counts["recycled"], 0);
    }
}

TEST(AutoplayEndToEnd, TheSameSeedAndReplayGiveTheSameReport)
{
    Engine::Testing::TempDir dir;
    auto script = dir / "play.txt";
    // Buy (the second tap cannot pay), start, then press all buttons now and then.
    std::ofstream(script) << "# korvend input v1\n"
                             "120 tap 270 39\n150 tap 270 39\n200 tap 270 540\n"
                             "400 tap 200 560\n700 tap 330 520\n1000 tap 270 540\n";
    auto runOnce = [&](const char* name) {
        auto path = dir / name;
        auto run =
            RunProgram({"--headless", "--no-draw", "--seed", "7", "--frames", "1500", "--save-dir",
                        (dir / name).string() + "-saves", "--replay", script.string(), "--report", path.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
        return ReadJson(path);
    };
    nlohmann::json first = runOnce("first.json"), second = runOnce("second.json");
    ASSERT_TRUE(first.is_object() && second.is_object());
    // The process's memory is the machine's business, not the game's.
    EXPECT_TRUE(first["memory"].contains("everyMinuteMB"));
    first.erase("memory");
    second.erase("memory");
    EXPECT_EQ(first["purchases"]["Purchase Button"]["bought"], 1); // the second price is not there yet
    EXPECT_GT(first["enemies"]["alive"].get<int>(), 0);
    EXPECT_EQ(first, second) << nlohmann::json::diff(first, second).dump(1);
}

} // namespace
} // namespace Korvend::App
