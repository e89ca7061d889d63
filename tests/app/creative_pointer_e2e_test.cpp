// The --pointer overlay of screen recordings, through the program on the shipped content: how it
// looks over the game under a held press; without the option it is not drawn, and with or without
// it the game plays the same.

#include "program_runner.h"
#include "support/temp_dir.h"

#include "../engine/ui/image_compare.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;
using Testing::ReadJson;
using Testing::RunProgram;

// Start the level with a tap on the field, pause, restart (the level scene reloads), start again,
// tap the field once more, then press it and hold: a fifth of a second later the hand is down on
// the finger over the press's growing ripple, and the tap's burst and ripple are still playing.
constexpr const char* HeldPress = "# korvend input v1\n"
                                  "120 tap 270 540\n" // the field
                                  "200 tap 477 833\n" // the pause button
                                  "260 tap 270 520\n" // restart
                                  "480 tap 270 540\n"
                                  "556 tap 150 700\n"
                                  "560 down 0 350 600\n";
constexpr const char* HeldPressFrames = "572";

// A copy of the shipped content whose Game scene has no pointer overlay: the game as it was without one.
fs::path ContentWithoutPointer(const Engine::Testing::TempDir& dir)
{
    fs::path content = dir / "content";
    fs::copy(KORVEND_CONTENT, content, fs::copy_options::recursive);
    fs::path game = content / "scenes" / "Game.json";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(game), nullptr, true, true);
    auto& objects = scene["objects"];
    const auto before = objects.size();
    for (auto it = objects.begin(); it != objects.end();)
        it = (*it)["name"] == "Creative Pointer" ? objects.erase(it) : it + 1;
    EXPECT_EQ(objects.size(), before - 1) << "the Game scene has one pointer overlay";
    std::ofstream(game) << scene.dump(1);
    return content;
}

Engine::SurfacePtr Shot(const std::vector<std::string>& extra, const Engine::Testing::TempDir& dir,
                        const std::string& name)
{
    std::ofstream(dir / "press.txt") << HeldPress;
    std::vector<std::string> args{"--headless",
                                  "--frames",
                                  HeldPressFrames,
                                  "--seed",
                                  "1",
                                  "--replay",
                                  (dir / "press.txt").string(),
                                  "--save-dir",
                                  (dir / (name + "-saves")).string(),
                                  "--screenshot",
                                  (dir / (name + ".png")).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto run = RunProgram(args);
    EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 4000);
    return Engine::Testing::LoadPicture(dir / (name + ".png"));
}

TEST(CreativePointerEndToEnd, AfterARestartAHeldPressShowsTheHandDownOnTheFingerAndItsRippleOverTheGame)
{
    Engine::Testing::TempDir dir;
    Engine::SurfacePtr picture = Shot({"--pointer"}, dir, "pointer");
    ASSERT_TRUE(picture);
    Engine::Testing::ExpectCommittedPicture(picture.get(),
                                            fs::path(KORVEND_FIXTURES) / "screens" / "pointer_over_game.png");

    // It is all the overlay's doing: the same run without it differs around the finger.
    Engine::SurfacePtr without = Shot({}, dir, "plain");
    ASSERT_TRUE(without);
    EXPECT_GT(Engine::Testing::ComparePictures(picture.get(), without.get(), 24).differingFraction, 0.005);
}

TEST(CreativePointerEndToEnd, WithoutTheOptionNothingOfItIsDrawnAndWithItTheGameIsTheSame)
{
    Engine::Testing::TempDir dir;
    const fs::path bare = ContentWithoutPointer(dir);
    Engine::SurfacePtr shipped = Shot({}, dir, "shipped");
    Engine::SurfacePtr plain = Shot({"--content", bare.string()}, dir, "bare");
    ASSERT_TRUE(shipped && plain);
    auto difference = Engine::Testing::ComparePictures(shipped.get(), plain.get(), 0);
    EXPECT_TRUE(difference.comparable) << difference.problem;
    EXPECT_EQ(difference.differingFraction, 0);

    // Ten minutes of the bot, side by side: the content without the overlay, the shipped one, and the
    // shipped one with the pointer shown (its bursts hand back the random draws they take).
    struct Soak {
        std::string name;
        std::vector<std::string> extra;
        pid_t pid = -1;
    } soaks[] = {{"bare", {"--content", bare.string()}}, {"off", {}}, {"on", {"--pointer"}}};
    for (Soak& soak : soaks) {
        std::vector<std::string> args{"--headless",
                                      "--no-draw",
                                      "--autoplay",
                                      "--seed",
                                      "1",
                                      "--seconds",
                                      "600",
                                      "--save-dir",
                                      (dir / (soak.name + "-saves")).string(),
                                      "--report",
                                      (dir / (soak.name + ".json")).string()};
        args.insert(args.end(), soak.extra.begin(), soak.extra.end());
        soak.pid = Testing::StartProgram(args);
    }
    std::vector<nlohmann::json> reports;
    for (Soak& soak : soaks) {
        int status = -1;
        waitpid(soak.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << soak.name;
        nlohmann::json report = ReadJson(dir / (soak.name + ".json"));
        ASSERT_TRUE(report.is_object()) << soak.name;
        report.erase("memory"); // the process's, not the game's
        reports.push_back(std::move(report));
    }
    EXPECT_GT(reports[0]["autoplay"]["taps"].get<int>(), 0);
    EXPECT_EQ(reports[1], reports[0]) << nlohmann::json::diff(reports[1], reports[0]).dump(1);
    EXPECT_EQ(reports[2], reports[0]) << nlohmann::json::diff(reports[2], reports[0]).dump(1);
}

} // namespace
} // namespace Korvend::App
