// The shipped achievements end to end, headless and through touches only: kills pay for buttons,
// a drag merges two equal ones, "First merge!" shows and the report lists it; a restart with the
// same saves keeps it achieved, and merging again shows no second notice.

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::RunProgram;

// Screen pixels of a world point at 540 x 960: the camera shows 16 world units upright, centred.
std::string Pixel(const nlohmann::json& position)
{
    std::ostringstream out;
    out << 270 + 60 * position[0].get<double>() << ' ' << 480 + 60 * position[1].get<double>();
    return out.str();
}

// Hold past the drag time, carry the finger over in ten steps, let go.
std::string Drag(int frame, const nlohmann::json& from, const nlohmann::json& to)
{
    std::ostringstream drag;
    drag << frame << " down 0 " << Pixel(from) << "\n";
    for (int step = 1; step <= 10; ++step) {
        nlohmann::json at = {from[0].get<double>() + (to[0].get<double>() - from[0].get<double>()) * step / 10,
                             from[1].get<double>() + (to[1].get<double>() - from[1].get<double>()) * step / 10};
        drag << frame + 20 + step << " move 0 " << Pixel(at) << "\n";
    }
    drag << frame + 40 << " up 0 " << Pixel(to) << "\n";
    return drag.str();
}

constexpr double TopRowY = -3;
constexpr int FirstBuyEnd = 60;

// Buys the first button; the level starts once it stands under a cannon, where the test carries it.
const std::string FirstBuy = "# korvend input v1\n30 tap 270 39\n";

// Presses the field now and then so the cannons kill, and buys a button every 300 frames; three
// board buttons of levels 1 and 2 always hold an equal pair.
std::string BuyingScript(const std::string& start)
{
    std::ostringstream out;
    out << start << "110 tap 270 700\n";
    int frame = 140;
    for (int i = 0; i < 60; ++i) {
        out << frame << " tap 270 700\n";
        frame += 30;
        if (i % 10 == 9) out << frame << " tap 270 39\n", frame += 10;
    }
    return out.str();
}
constexpr int ScriptEnd = 2000;

int CountLines(const nlohmann::json& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log) count += line.dump().find(text) != std::string::npos;
    return count;
}

TEST(AchievementsEndToEnd, TheFirstMergeShowsItsNoticeOnceAndStaysAchievedAfterARestart)
{
    Engine::Testing::TempDir dir;
    auto run = [&](const std::string& name, const std::string& script, const std::string& saves) {
        auto scriptFile = dir / (name + ".txt");
        std::ofstream(scriptFile) << script << ScriptEnd + 80 << " quit\n";
        auto report = dir / (name + ".json");
        auto result =
            RunProgram({"--headless", "--no-draw", "--seed", "1", "--frames", "3000", "--save-dir",
                        (dir / saves).string(), "--replay", scriptFile.string(), "--report", report.string()});
        EXPECT_EQ(result.exitCode, 0) << result.output.substr(0, 4000);
        return ReadJson(report);
    };

    // The first button lands on a random cell: carry it to the top cell of its column, under a
    // cannon, so that the taps fire.
    nlohmann::json first = run("first-buy", FirstBuy, "first-buy-saves");
    ASSERT_TRUE(first.is_object());
    ASSERT_EQ(first["buttons"].size(), 1u) << first["buttons"].dump();
    nlohmann::json landed = first["buttons"][0]["position"];
    std::string start = FirstBuy;
    if (landed[1].get<double>() != TopRowY) start += Drag(FirstBuyEnd, landed, {landed[0], TopRowY});

    // Where the bought buttons lie when the script ends (the same in every run with this seed).
    std::string buying = BuyingScript(start);
    nlohmann::json probe = run("probe", buying, "probe-saves");
    ASSERT_TRUE(probe.is_object());
    ASSERT_EQ(probe["achievements"]["achieved"], nlohmann::json::array()) << "buying alone merges nothing";
    nlohmann::json from, to;
    for (const auto& a : probe["buttons"])
        for (const auto& b : probe["buttons"])
            if (from.is_null() && a != b && a["level"] == b["level"] && a["place"] == "board" && b["place"] == "board")
                from = a, to = b;
    ASSERT_FALSE(from.is_null()) << probe["buttons"].dump();

    // The merge takes a quarter second after the drop.
    std::string merging = buying + Drag(ScriptEnd, from["position"], to["position"]);

    for (int restart = 0; restart < 2; ++restart) {
        SCOPED_TRACE(restart ? "restarted with the same saves" : "first run");
        nlohmann::json report = run(restart ? "second" : "first", merging, "saves");
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report["buttons"].size(), probe["buttons"].size() - 1) << "the drag merged";
        EXPECT_EQ(report["achievements"]["achieved"], (nlohmann::json{"FirstMerge"}));
        EXPECT_EQ(report["popups"]["notification"], restart ? nlohmann::json() : nlohmann::json("First merge!"));
        EXPECT_EQ(CountLines(report["log"], "Complete FirstMerge"), restart ? 0 : 1);
        EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);
    }
}

} // namespace
} // namespace Korvend::App
