#pragma once
// The korvend program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Korvend::App {

struct Options {
    bool headless = false;
    std::optional<int> frames;     // headless runs stop after this many frames
    std::optional<double> seconds; // ... or after this much running time (unscaled)
    std::uint64_t seed = 1;
    std::string saveDir;    // empty: the per-user data folder
    std::string contentDir; // empty: the shipped content
    std::string scene;      // empty: the first scene of the build list
    std::string replay;
    std::string record;
    std::string report;
    bool printReport = false; // the report as one line on stdout too, after "korvend report: "
    std::string screenshot;
    int screenshotEvery = 0;
    std::string screenshotDir;
    bool checkContent = false;
    bool debug = false;
    bool autoplay = false;
    bool pointer = false;          // the creative pointer over the game
    bool noDraw = false;           // headless: draw only the pictures that are saved
    std::string renderer = "auto"; // the window's drawing: auto, software or gpu
    int width = 540;
    int height = 960;
    float frameTime = 1.0f / 60.0f;
    bool fixedFrameTime = false; // --frame-time was given: a window run takes it too
    bool fast = false;           // with a fixed frame time: no waiting for the display
    int stress = 0;              // above 0: the Game scene under stress, this many projectiles in flight
};

// Parses the command line. Returns the exit code to leave with when the program should stop now
// (0 after --help or --version, 2 after a wrong option, with a one-line message on stderr).
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

// What parsing `arguments` (the program's name first) said: the exit code to leave with now, if
// any, and what to print (the help or version for stdout, or the one-line message of a wrong option).
struct ParseResult {
    std::optional<int> exitCode;
    std::string text;
};
ParseResult ParseArguments(const std::vector<std::string>& arguments, Options& options);

// What --help prints.
std::string HelpText();

// Headless runs stop after 600 frames unless told otherwise.
constexpr int DefaultHeadlessFrames = 600;

} // namespace Korvend::App
