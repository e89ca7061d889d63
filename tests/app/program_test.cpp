/*
 * Checks the command line on two levels. The option tests call the parser in this process and look
 * at the exit code, the message and the filled Options, while the program tests start KORVEND_EXE
 * as a child and judge it by its exit code, its combined output and the JSON report it leaves
 * behind. An empty exit code from the parser means "go on and run", 0 means the request is already
 * answered, and 2 means wrong usage. Runs that play a scene keep saves and report in a temporary
 * folder of their own, so no run sees what another one saved.
 */
#include "app/options.h"

#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Korvend::App {
namespace {

using Testing::ReadJson;
using Testing::Result;
using Testing::RunProgram;

TEST(OptionsTest, WrongOptionsGetOneLineAndExitCodeTwo)
{
    // The last row gives --replay a path that does exist, the program itself, so the refusal has
    // to come from combining it with --autoplay and not from a missing file.
    const std::vector<std::vector<std::string>> wrong = {
        {"--frames", "many"},
        {"--frames", "0"},
        {"--bogus"},
        {"--frames", "10", "--seconds", "2"},
        {"--replay", "/no/such/file.txt"},
        {"--width", "5"},
        {"--content", "/no/such/folder"},
        {"--no-draw"},
        {"--headless", "--autoplay", "--replay", KORVEND_EXE},
    };
    for (auto& args : wrong) {
        // The copy gives writable characters, because argv holds char* and the strings in the
        // table are const. It must stay unchanged while argv is in use, since argv only points
        // into it.
        std::vector<std::string> a = args;
        std::vector<char*> argv{const_cast<char*>("korvend")};
        for (auto& s : a) argv.push_back(s.data());
        Options options;
        testing::internal::CaptureStderr();
        // The count is passed explicitly and no null pointer ends argv, so the parser has to stop
        // at argc; {"--frames", "many"} gives 3 with the program name.
        auto code = ParseOptions(int(argv.size()), argv.data(), options);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2) << args[0];
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // prefix test.
        EXPECT_EQ(err.rfind("korvend: ", 0), 0u) << err;
    }
}

TEST(OptionsTest, ANumberOutOfRangeIsNamedWithWhatIsWanted)
{
    // The three options share the same wording, so the message must also contain the option's own
    // name to tell the user which value was wrong.
    for (std::string option : {"--frames", "--seconds", "--screenshot-every"}) {
        std::string value = "0";
        std::vector<char*> argv{const_cast<char*>("korvend"), option.data(), value.data()};
        Options options;
        testing::internal::CaptureStderr();
        EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), options), 2);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(option), std::string::npos) << err;
        EXPECT_NE(err.find("must be a number above 0, got '0'"), std::string::npos) << err;
        // The limit covers everything written to stderr, so printing a long usage text after the
        // message would fail here.
        EXPECT_LT(err.size(), 120u) << err;
    }
}

TEST(OptionsTest, HelpAndVersionExitZeroAndGoodOptionsAreRead)
{
    for (const char* flag : {"--help", "--version"}) {
        std::vector<char*> argv{const_cast<char*>("korvend"), const_cast<char*>(flag)};
        Options options;
        testing::internal::CaptureStdout();
        EXPECT_EQ(ParseOptions(2, argv.data(), options), 0);
        // Help and version text belongs on stdout, unlike the error messages above, which are
        // captured from stderr.
        EXPECT_FALSE(testing::internal::GetCapturedStdout().empty());
    }
    std::vector<std::string> a = {"--headless", "--frames", "30", "--seed", "9", "--scene", "Demo"};
    std::vector<char*> argv{const_cast<char*>("korvend")};
    for (auto& s : a) argv.push_back(s.data());
    Options options;
    // No exit code is the sign that the program should go on and run with these options.
    EXPECT_EQ(ParseOptions(int(argv.size()), argv.data(), options), std::nullopt);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.seed, 9u);
    EXPECT_EQ(options.scene, "Demo");
}

TEST(ProgramTest, HeadlessRunWritesItsReport)
{
    Engine::Testing::TempDir dir;
    auto report = dir / "r.json";
    auto result = RunProgram({"--headless", "--frames", "600", "--save-dir", (dir / "saves").string(), "--report",
                              report.string(), "--screenshot", (dir / "shot.png").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    auto json = ReadJson(report);
    // ReadJson gives a discarded value for a missing or broken file, so this stops the test before
    // any field is looked up in it.
    ASSERT_TRUE(json.is_object()) << result.output;
    EXPECT_EQ(json["frames"], 600);
    // A headless run without --frame-time counts 1/60 s for each frame: 600 frames make 10 s,
    // however long the run really took.
    EXPECT_NEAR(json["seconds"].get<double>(), 10.0, 1e-3);
    EXPECT_EQ(json["scene"], "Game") << "the splash hands over to the current level";
    EXPECT_EQ(json["errors"], 0);
    EXPECT_TRUE(json["log"].is_array());
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
}

// What a page asks for: a window run on a fixed frame time, not waiting for the display, with its
// report printed as one line; the printed report is the one the file gets.
TEST(ProgramTest, AWindowRunTakesAGivenFrameTimeAndPrintsItsReportAsOneLine)
{
    Engine::Testing::TempDir dir;
    auto report = dir / "r.json";
    auto result = RunProgram({"--frame-time", "0.05", "--fast", "--frames", "40", "--print-report", "--report",
                              report.string(), "--save-dir", (dir / "saves").string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const std::string prefix = "korvend report: ";
    auto at = result.output.find(prefix);
    ASSERT_NE(at, std::string::npos) << result.output;
    // The search starts one character after the first match, so it can find only a second copy of
    // the prefix.
    EXPECT_EQ(result.output.find(prefix, at + 1), std::string::npos) << "printed once";
    auto end = result.output.find('\n', at);
    ASSERT_NE(end, std::string::npos);
    // Cuts out the text between the prefix and the end of its line. A report spread over several
    // lines would be cut short and fail to parse.
    auto printed = nlohmann::json::parse(result.output.substr(at + prefix.size(), end - at - prefix.size()));
    EXPECT_EQ(printed["frames"], 40);
    EXPECT_NEAR(printed["seconds"].get<double>(), 2.0, 1e-3) << "40 frames of 0.05 s, whatever the real time";
    auto written = ReadJson(report);
    // Erasing the memory entry on both sides exempts it from the comparison; every other field
    // must be equal in the printed and the written report.
    printed.erase("memory");
    written.erase("memory");
    EXPECT_EQ(printed, written);
}

TEST(OptionsTest, FastNeedsAFrameTime)
{
    std::vector<std::string> alone = {"korvend", "--fast"};
    Options options;
    // ParseArguments hands back the exit code and the text in its result, so nothing has to be
    // captured here.
    auto result = ParseArguments(alone, options);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.text.find("--fast needs --frame-time"), std::string::npos) << result.text;
    // The same Options object is used again, so the refused call before must not have left
    // anything in it that makes a good command line fail.
    std::vector<std::string> given = {"korvend", "--fast", "--frame-time", "0.02"};
    EXPECT_EQ(ParseArguments(given, options).exitCode, std::nullopt);
    EXPECT_TRUE(options.fixedFrameTime);
}

TEST(OptionsTest, StressWantsAProjectileCountAndNoOtherDriver)
{
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    // 0 and 10001 lie just outside the two ends of the allowed range, and 2.5 lies inside it but
    // is not whole. The other rows use a valid count, so only the combination can be refused.
    const std::vector<Case> cases = {
        {{"--stress", "0"}, "--stress: must be a whole number from 1 to 10000, got '0'"},
        {{"--stress", "10001"}, "got '10001'"},
        {{"--stress", "2.5"}, "got '2.5'"},
        {{"--stress", "300", "--autoplay"}, "--stress and --autoplay cannot be used together"},
        {{"--stress", "300", "--replay", KORVEND_EXE}, "--stress and --replay cannot be used together"},
        {{"--stress", "300", "--scene", "Samples"}, "--stress and --scene cannot be used together"},
    };
    for (auto& c : cases) {
        std::vector<std::string> args = {"korvend"};
        // The program name stays as element 0, as in argv, and the row's options follow it.
        args.insert(args.end(), c.args.begin(), c.args.end());
        Options options;
        auto result = ParseArguments(args, options);
        EXPECT_EQ(result.exitCode, 2) << c.said;
        EXPECT_NE(result.text.find(c.said), std::string::npos) << result.text;
    }
    Options options;
    EXPECT_EQ(ParseArguments({"korvend", "--stress", "300"}, options).exitCode, std::nullopt);
    EXPECT_EQ(options.stress, 300);
}

// The frames counted and timed are the run's own, after the frames that set the stress up.
TEST(ProgramTest, AStressRunReachesTheStateAndTimesItsFrames)
{
    Engine::Testing::TempDir dir;
    auto report = dir / "r.json";
    auto result = RunProgram({"--headless", "--stress", "300", "--frames", "60", "--save-dir", (dir / "saves").string(),
                              "--report", report.string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("Stress set up: 300 projectiles kept in flight"), std::string::npos);
    auto json = ReadJson(report);
    // Tested before the lookup because operator[] on a non-const json object would quietly insert
    // a null entry under a missing key.
    ASSERT_TRUE(json.contains("stress")) << result.output;
    const auto& stress = json["stress"];
    EXPECT_EQ(json["scene"], "Game");
    EXPECT_EQ(json["errors"], 0);
    EXPECT_EQ(stress["buttons"], 20) << "the board full";
    EXPECT_EQ(stress["firingCannons"], 5) << "a cannon over every column";
    EXPECT_EQ(stress["blocks"], 20);
    // Projectiles that hit during a frame are replaced only before the next one, so the count may
    // be below 300 when it is read; the test accepts up to 30 missing.
    EXPECT_GE(stress["inFlight"].get<int>(), 270) << "topped up to 300 before each frame, a few hit during it";
    EXPECT_EQ(stress["gameMenu"], true);
    // The timing covers exactly the frames asked for, while the report's overall frame count below
    // also includes the set-up and is therefore larger.
    EXPECT_EQ(stress["frameTime"]["frames"], 60);
    double mean = stress["frameTime"]["meanMs"], p95 = stress["frameTime"]["p95Ms"],
           most = stress["frameTime"]["maxMs"];
    EXPECT_GT(mean, 0);
    EXPECT_LE(p95, most);
    EXPECT_GT(json["frames"].get<int>(), 60) << "the set-up's frames run before the sixty";
}

TEST(ProgramTest, MissingSceneIsAnErrorTheRunCannotCarryOnFrom)
{
    Engine::Testing::TempDir dir;
    // No frame limit is given, so the run has to end by itself once the scene cannot be loaded.
    auto result = RunProgram({"--headless", "--scene", "../outside", "--save-dir", dir.Path().string()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("outside"), std::string::npos) << result.output;
}

TEST(ProgramTest, CheckContentNamesTheFileObjectAndField)
{
    auto result = RunProgram({"--check-content", "--content", std::string(KORVEND_FIXTURES) + "/app/broken"});
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("scenes/Broken.json"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Board/Tile 3"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("degreesPerSecond"), std::string::npos) << result.output;

    // Without --content the program checks its default content, which must pass; otherwise a check
    // that fails on everything would satisfy the first half.
    auto clean = RunProgram({"--check-content"});
    EXPECT_EQ(clean.exitCode, 0) << clean.output;
}

TEST(ProgramTest, AReportIsWrittenEvenWhenTheLogHoldsInvalidUtf8)
{
    Engine::Testing::TempDir dir;
    auto report = dir / "r.json";
    // Byte ff can never occur in UTF-8, and c3 opens a two-byte sequence that is cut off here. The
    // scene name carries both into the log through the error about the missing scene.
    auto result = RunProgram({"--headless", "--frames", "30", "--scene", "Game\xff\xc3", "--report", report.string(),
                              "--save-dir", dir.Path().string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    auto json = ReadJson(report);
    ASSERT_TRUE(json.is_object()) << result.output;
    EXPECT_GE(json["errors"].get<int>(), 1);
    // The bytes ef bf bd are U+FFFD, the replacement character. The invalid bytes must have been
    // replaced before writing, since the JSON library's dump throws on invalid UTF-8 by default.
    EXPECT_NE(json["log"].dump().find("Game\xef\xbf\xbd"), std::string::npos) << json["log"].dump();
    EXPECT_FALSE(std::filesystem::exists(dir / "r.json.tmp"));
}

// Each break makes the game fail or fall back at run time, so the check must name it.
TEST(ProgramTest, CheckContentFindsWhatTheGameWouldTripOn)
{
    namespace fs = std::filesystem;
    // Changes the first occurrence of a text in a file. The assertion makes a row fail when the
    // shipped content no longer holds that text, but it leaves only this lambda, so the caller
    // still goes on to run the check.
    auto replace = [](const fs::path& file, const std::string& from, const std::string& to) {
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before the child process reads it.
        std::ofstream(file, std::ios::trunc) << text.replace(at, from.size(), to);
    };
    struct Case {
        const char* label;
        const char* file;
        const char* from;
        const char* to;
        const char* expected;
    };
    // The two shootRate rows fail at different stages: 1e39 is a valid double but above the
    // largest float, about 3.4e38, so the error names the field; -1e999 does not even fit a
    // double, so the error gives a line and column.
    const Case cases[] = {
        {"empty build list", "build.json", R"(["Splash", "Game"])", "[]",
         "content/build.json: field 'scenes': the build list names no scene"},
        {"float beyond a float", "templates/Cannon.json", R"("shootRate": 0.5)", R"("shootRate": 1e39)",
         "content/templates/Cannon.json: object 'Cannon/Turret', component 'Cannon', field 'shootRate': the number 1e+39 is out of range"},
        {"number beyond a double", "templates/Cannon.json", R"("shootRate": 0.5)", R"("shootRate": -1e999)",
         "content/templates/Cannon.json: line 13, column"},
        {"negative pool capacity", "scenes/Game.json", R"("capacity": 40 })", R"("capacity": -3 })",
         "component 'PoolManager', field 'blockPool.capacity': must be at least 1, got -3"},
        {"missing font", "scenes/UiSamples.json", R"("font": "fonts/DejaVuSans-Bold.ttf")",
         R"("font": "fonts/Gone.ttf")", "field 'font': no font file 'fonts/Gone.ttf'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each row breaks a fresh copy of the content, so one break cannot hide or cause the error
        // of another.
        Engine::Testing::TempDir dir;
        fs::copy(KORVEND_CONTENT, dir / "content", fs::copy_options::recursive);
        replace(dir / "content" / c.file, c.from, c.to);
        auto result = RunProgram({"--check-content", "--content", (dir / "content").string()});
        EXPECT_EQ(result.exitCode, 1) << result.output;
        EXPECT_NE(result.output.find(c.expected), std::string::npos) << result.output;
    }

    Engine::Testing::TempDir dir;
    fs::copy(KORVEND_CONTENT, dir / "content", fs::copy_options::recursive);
    std::ofstream(dir / "content/sounds/Hit.wav", std::ios::trunc) << "RIFF\x10\0\0\0WAVEnot a sound";
    // The message must lead from the sound file back to the asset whose field uses it.
    auto result = RunProgram({"--check-content", "--content", (dir / "content").string()});
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(
        result.output.find("content/assets/SoundHit.json: field 'clip': the sound 'sounds/Hit.wav' cannot be decoded"),
        std::string::npos)
        << result.output;
}

TEST(ProgramTest, ScriptedQuitEndsTheRunAtItsFrameAndStillReports)
{
    Engine::Testing::TempDir dir;
    auto script = dir / "quit.txt";
    // Each script line starts with the frame at which it acts. The quit at 45 comes well before
    // the limit of 600 frames, so a report of 45 frames shows that the script ended the run.
    std::ofstream(script) << "# korvend input v1\n10 tap 270 480\n45 quit\n";
    auto report = dir / "r.json";
    auto result = RunProgram({"--headless", "--frames", "600", "--replay", script.string(), "--report", report.string(),
                              "--save-dir", dir.Path().string()});
    ASSERT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(ReadJson(report)["frames"], 45);
}

TEST(ProgramTest, SigtermEndsARunInOrder)
{
    Engine::Testing::TempDir dir;
    auto report = dir / "r.json";
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // The process is started by hand because the test needs its id to send the signal, and
    // RunProgram returns only the finished result.
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        // Set after the fork, so only the child's environment changes.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string exe = KORVEND_EXE, rep = report.string(), save = dir.Path().string();
        // The frame limit is far beyond what can run in the time given, which leaves the signal as
        // the reason for the run to end.
        execl(exe.c_str(), exe.c_str(), "--headless", "--frames", "100000000", "--report", rep.c_str(), "--save-dir",
              save.c_str(), nullptr);
        // Reached only if execl fails. _exit leaves without running the parent's clean-up in the
        // child, such as removing the temporary folder that the parent still uses.
        _exit(127);
    }
    close(pipeFds[1]);
    usleep(800000); // let it get going, then ask it to stop
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Closed only after the child has ended; with no read end open, its writes would raise SIGPIPE
    // and could kill it before SIGTERM is handled.
    close(pipeFds[0]);
    // False if the signal itself killed the process, so the program must catch SIGTERM and return
    // normally.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    auto json = ReadJson(report);
    ASSERT_TRUE(json.is_object());
    EXPECT_GT(json["frames"].get<int>(), 0);
    EXPECT_NE(json["log"].dump().find("Quit requested by a signal"), std::string::npos);
}

} // namespace
} // namespace Korvend::App
