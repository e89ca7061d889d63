/*
 * Turns the command line into Options, or into an exit code with a text to print. DescribeOptions
 * ties the switches to the fields of one Options, ParseArguments runs CLI11 over them and then
 * checks the combinations that CLI11 was not told about, and ParseOptions does the printing.
 * Because ParseArguments itself prints nothing, the page options can use it to try out keys.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

namespace Korvend::App {
namespace {

// CLI11's own positive-number check prints its whole double range; this says what is wanted.
CLI::Validator AboveZero()
{
    // CLI11 takes an empty string from a validator as a pass and other text as the error message;
    // the second argument is the name that the help shows.
    return CLI::Validator(
        [](std::string& input) -> std::string {
            try {
                std::size_t used = 0;
                double value = std::stod(input, &used);
                // std::stod stops at the first character that does not fit, so "12x" gives 12 with
                // used at 2 of 3 and is refused. Text without a number throws and ends in the same
                // message.
                if (used == input.size() && value > 0) return {};
            } catch (const std::exception&) {
            }
            return "must be a number above 0, got '" + input + "'";
        },
        "ABOVE 0");
}

// A whole number in [low, high], named as such when it is not.
CLI::Validator WholeNumber(int low, int high)
{
    std::string wanted = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    // The lambda holds copies of the limits and the wording, since it runs during parsing, long
    // after this function has returned.
    return CLI::Validator(
        [low, high, wanted](std::string& input) -> std::string {
            try {
                std::size_t used = 0;
                long value = std::stol(input, &used);
                // "1e3" is refused here: std::stol reads the 1 and stops, leaving used at 1 of 3.
                if (used == input.size() && value >= low && value <= high) return {};
            } catch (const std::exception&) {
            }
            return "must be " + wanted + ", got '" + input + "'";
        },
        std::to_string(low) + "-" + std::to_string(high));
}

// The one description of the command line, for parsing and for the help of the manual page.
void DescribeOptions(CLI::App& app, Options& o)
{
    // CLI11 keeps references to the fields of o and writes to them while parsing, so o has to
    // outlive the app's use.
    app.description("Korvend: buy, merge and fire numbered buttons at a sinking column of enemies.");
    // A fixed name keeps the help the same however the program was called, and gives HelpText,
    // which has no argv, a name at all.
    app.name("korvend");
    app.set_version_flag("--version", std::string("korvend ") + KORVEND_VERSION);
    app.add_flag("--headless", o.headless, "Run without a window, with a fixed frame time");
    app.add_option("--frames", o.frames, "Stop after this many frames (headless default: 600)")->check(AboveZero());
    app.add_option("--seconds", o.seconds,
                   "Stop after this many seconds of running (real time; headless: frames x frame time)")
        ->check(AboveZero());
    app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--save-dir", o.saveDir, "Folder for the save files (default: the per-user data folder)");
    app.add_option("--content", o.contentDir, "The content folder (default: the shipped one)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--scene", o.scene, "Start in this scene instead of the first of the build list");
    app.add_option("--replay", o.replay, "Play a scripted-input file")->check(CLI::ExistingFile);
    app.add_option("--record", o.record, "Record the input of this run into a scripted-input file");
    app.add_option("--report", o.report, "Write a JSON summary of the run to this file at the end");
    app.add_flag("--print-report", o.printReport,
                 "Print the JSON summary at the end as one line on stdout, after 'korvend report: '");
    app.add_option("--screenshot", o.screenshot, "Save a PNG picture of the last frame");
    app.add_option("--screenshot-every", o.screenshotEvery, "Save a PNG every N frames (into --screenshot-dir)")
        ->check(AboveZero());
    app.add_option("--screenshot-dir", o.screenshotDir, "Folder for --screenshot-every pictures (default: shots)");
    app.add_flag("--check-content", o.checkContent, "Load every content file, report every problem and exit");
    app.add_flag("--autoplay", o.autoplay,
                 "Let a bot play through touches: it buys, merges, fills the cannon columns and taps");
    app.add_flag("--pointer", o.pointer,
                 "Show a pointer, tap ripples and tap particles over the game, for screen recordings");
    app.add_flag("--no-draw", o.noDraw, "Headless: draw only the frames saved as pictures (faster soak runs)");
    app.add_flag("--debug", o.debug, "Turn on the framework's debug log lines and debug keys");
    app.add_option(
           "--renderer", o.renderer,
           "Window drawing: software (the game's own), gpu (SDL's renderer) or auto (software where the GPU is emulated)")
        ->check(CLI::IsMember({"auto", "software", "gpu"}));
    app.add_option("--width", o.width, "Window or picture width in pixels")->check(CLI::Range(90, 8192));
    app.add_option("--height", o.height, "Window or picture height in pixels")->check(CLI::Range(160, 8192));
    app.add_option("--frame-time", o.frameTime,
                   "Frame time in seconds of headless runs (default 1/60); given, a window run takes it too")
        ->check(CLI::Range(0.001f, 0.1f));
    app.add_flag("--fast", o.fast,
                 "With --frame-time: run the frames one after another without waiting for the display");
    app.add_option("--stress", o.stress,
                   "Play the Game scene under stress, for measuring frames: the board full, every cannon "
                   "firing, 20 blocks held, this many projectiles kept in flight")
        ->check(WholeNumber(1, 10000));
    app.get_formatter()->column_width(34);
}

} // namespace

std::string HelpText()
{
    CLI::App app;
    // The description needs fields to bind to; nothing is parsed, so they keep their defaults.
    Options unused;
    DescribeOptions(app, unused);
    return app.help();
}

ParseResult ParseArguments(const std::vector<std::string>& arguments, Options& o)
{
    CLI::App app;
    DescribeOptions(app, o);
    std::vector<const char*> argv;
    // The pointers lead into the caller's strings, which stay unchanged until parsing is done. The
    // first has to be the program's name, since CLI11 skips it.
    for (auto& argument : arguments) argv.push_back(argument.c_str());
    try {
        // Help and version arrive as exceptions derived from ParseError, so their handlers have to
        // stand before the general one, or --help would end with code 2.
        app.parse(int(argv.size()), argv.data());
    } catch (const CLI::CallForHelp& e) {
        return {0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return {0, app.version() + "\n"};
    } catch (const CLI::ParseError& e) {
        return {2, std::string("korvend: ") + e.what() + " (see korvend --help)\n"};
    }
    // Both are optionals, so a value equal to the default still counts as given. By now o is
    // filled in, and a refused combination leaves it so; callers have to look at the exit code
    // before they use it.
    if (o.frames && o.seconds)
        return {2, "korvend: --frames and --seconds cannot be used together (see korvend --help)\n"};
    if (o.autoplay && !o.replay.empty())
        return {2, "korvend: --autoplay and --replay cannot be used together (see korvend --help)\n"};
    // The validator refuses 0, so a value above 0 means that --stress was given. The first clash
    // in the list is the one reported: with both --replay and --scene the message names --replay.
    if (o.stress > 0)
        for (auto [clash, given] : {std::pair{"--autoplay", o.autoplay}, std::pair{"--replay", !o.replay.empty()},
                                    std::pair{"--scene", !o.scene.empty()}})
            if (given)
                return {2, std::string("korvend: --stress and ") + clash +
                               " cannot be used together (see korvend --help)\n"};
    if (o.noDraw && !o.headless) return {2, "korvend: --no-draw needs --headless (see korvend --help)\n"};
    // Asks whether the option was present and not what it holds, because a given value may equal
    // the default. The --fast check below relies on it.
    o.fixedFrameTime = app.count("--frame-time") > 0;
    if (o.fast && !o.fixedFrameTime) return {2, "korvend: --fast needs --frame-time (see korvend --help)\n"};
    // The default folder is filled in only when pictures are wanted, so otherwise an empty string
    // stays empty.
    if (o.screenshotEvery > 0 && o.screenshotDir.empty()) o.screenshotDir = "shots";
    // A result without an exit code tells the caller to carry on.
    return {};
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o)
{
    ParseResult result = ParseArguments(std::vector<std::string>(argv, argv + argc), o);
    // Help and version are what the user asked for and go to stdout; a complaint goes to stderr,
    // which keeps it out of piped output.
    if (result.exitCode) std::fputs(result.text.c_str(), *result.exitCode == 0 ? stdout : stderr);
    return result.exitCode;
}

} // namespace Korvend::App
