// The Harness scene as the program runs it, headless, driven by scripted keys only: hits, a new
// maximum, a heal, the pool stepped and emptied, both jump goals reached and the character hit
// until it dies, with no error on the way.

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

int CountLines(const nlohmann::json& log, const std::string& text)
{
    int count = 0;
    for (const auto& line : log) count += line.get<std::string>() == "info: " + text;
    return count;
}

TEST(HarnessEndToEnd, ScriptedKeysHitHealRaiseStepThePoolAndReachBothJumpGoals)
{
    Engine::Testing::TempDir dir;
    std::ostringstream script;
    script << "# korvend input v1\n";
    int frame = 20;
    auto press = [&](const char* key) {
        script << frame << " key down " << key << "\n" << frame + 3 << " key up " << key << "\n";
        frame += 20;
    };
    // Health 100: 80, 60, max 120, 70, then 50, 30, 10 and a death.
    for (const char* key : {"Space", "Space", "Z", "H", "P", "P", "D", "Space", "Space", "Space", "Space"}) press(key);
    script << frame + 30 << " quit\n";
    std::ofstream(dir / "keys.txt") << script.str();

    auto report = dir / "report.json";
    auto result =
        RunProgram({"--headless", "--no-draw", "--scene", "Harness", "--frames", "600", "--save-dir",
                    (dir / "saves").string(), "--replay", (dir / "keys.txt").string(), "--report", report.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output.substr(0, 4000);
    nlohmann::json r = ReadJson(report);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["scene"], "Harness");
    EXPECT_EQ(r["errors"], 0) << r["log"].dump(1);
    EXPECT_EQ(r["warnings"], 0) << r["log"].dump(1);
    EXPECT_EQ(CountLines(r["log"], "On Damage"), 5);
    EXPECT_EQ(CountLines(r["log"], "On Die"), 1);
    EXPECT_EQ(r["achievements"]["achieved"], (nlohmann::json{"HarnessTwoJumps", "HarnessFourJumps"}));
}

} // namespace
} // namespace Korvend::App
