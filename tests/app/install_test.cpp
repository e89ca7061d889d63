/*
 * Installs the build into a staging folder and checks the result as a player or packager would
 * meet it. The fixture installs anew for each test, so a test may move or delete parts of the tree
 * without disturbing the other. One test runs the moved program with and without its content; the
 * other hands the desktop entry and manual page to the system's own checkers.
 */
#include "program_runner.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;
using Testing::ReadJson;
using Testing::RunCommand;

// `cmake --install` of this build into a temporary DESTDIR, as a distribution's package build does.
class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DESTDIR is put in front of the prefix, so /usr becomes stage/usr under the temporary
        // root and the real /usr is not written to.
        auto result = RunCommand({"cmake", "--install", KORVEND_BUILD_DIR, "--prefix", "/usr"}, {},
                                 {{"DESTDIR", (_root / "stage").string()}});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-installed tree.
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }

    fs::path Prefix() const { return _root / "stage" / "usr"; }
    fs::path Root() const { return _root.Path(); }

private:
    Engine::Testing::TempDir _root{"korvend-install"};
};

TEST_F(InstalledGame, RunsFromAnyFolderOnTheContentInstalledBesideItAndNothingElse)
{
    for (const char* file :
         {"bin/korvend", "share/korvend/content/build.json", "share/korvend/DejaVu-LICENSE.txt",
          "share/applications/korvend.desktop", "share/icons/hicolor/48x48/apps/korvend.png",
          "share/icons/hicolor/256x256/apps/korvend.png", "share/man/man6/korvend.6", "share/doc/korvend/copyright"})
        EXPECT_TRUE(fs::is_regular_file(Prefix() / file)) << file;

    // Moved after installing, and started from an unrelated folder: only its own layout can help it.
    auto moved = Root() / "elsewhere";
    // From here on Prefix() names a folder that is gone; the rest of the test must use `moved`.
    fs::rename(Prefix(), moved);
    auto work = Root() / "work";
    fs::create_directories(work);
    auto program = (moved / "bin" / "korvend").string();
    // The program's path is absolute because the command changes to `work` before it starts; the
    // relative r.json therefore lands in `work`.
    auto run = RunCommand(
        {program, "--headless", "--frames", "120", "--report", "r.json", "--save-dir", (Root() / "saves").string()},
        work);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto report = ReadJson(work / "r.json");
    ASSERT_TRUE(report.is_object()) << run.output;
    EXPECT_EQ(report["scene"], "Game");
    EXPECT_EQ(report["errors"], 0) << report["log"].dump(1);

    // Without its content it says so; the source tree it was built from is no fallback.
    fs::remove_all(moved / "share" / "korvend" / "content");
    auto bare = RunCommand({program, "--headless", "--frames", "10", "--save-dir", (Root() / "saves").string()}, work);
    // Exactly 1 is the program's own refusal; RunCommand reports 127 when a command cannot be
    // started.
    EXPECT_EQ(bare.exitCode, 1) << bare.output;
    EXPECT_NE(bare.output.find("No content folder"), std::string::npos) << bare.output;
    EXPECT_NE(bare.output.find((moved / "share" / "korvend" / "content").string()), std::string::npos) << bare.output;
}

TEST_F(InstalledGame, TheDesktopEntryAndTheManualPagePassTheirCheckers)
{
    auto entry = Prefix() / "share/applications/korvend.desktop";
    auto validate = RunCommand({"desktop-file-validate", entry.string()});
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    // Empty output is required as well, since a warning can be printed while the exit code stays
    // 0.
    EXPECT_EQ(validate.output, "");
    std::string text = Engine::Testing::ReadFileBytes(entry);
    // The newlines on both sides make this match a whole line, so an Exec with arguments fails.
    EXPECT_NE(text.find("\nExec=korvend\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=korvend\n"), std::string::npos);

    // -ww: every warning; -z: no output but the diagnostics.
    auto man = RunCommand({"groff", "-man", "-ww", "-z", (Prefix() / "share/man/man6/korvend.6").string()});
    EXPECT_EQ(man.exitCode, 0) << man.output;
    EXPECT_EQ(man.output, "");
}

} // namespace
} // namespace Korvend::App
