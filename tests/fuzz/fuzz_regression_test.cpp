// Every saved fuzz input (the seeds and each input that ever broke a case) run through its case.
#include "fuzz_cases.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Korvend::Fuzz {
namespace {

namespace fs = std::filesystem;

// One test parameter: a case function and the folders whose files are fed to it.
struct Target {
    const char* name;
    bool (*run)(const std::uint8_t*, std::size_t);
    std::vector<fs::path> folders; // inputs: every regular file below these
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class FuzzInputTest : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputTest, EverySavedInputKeepsItsProperties)
{
    const fs::path fuzz = KORVEND_FUZZ_INPUTS;
    std::size_t inputs = 0;
    for (const fs::path& folder : GetParam().folders) {
        // A missing folder stops this target's test, so each listed folder has to exist.
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses keep this from being read as a function declaration. The empty
            // braces make the end iterator.
            std::string bytes((std::istreambuf_iterator<char>(in)), {});
            // A false result is recorded with the file's path and the loop goes on, so one run
            // lists all inputs that return false.
            EXPECT_TRUE(GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()))
                << entry.path();
            ++inputs;
        }
    }
    // Without this check, folders that exist but hold no files would pass unnoticed.
    EXPECT_GT(inputs, 0u) << "no saved inputs for " << GetParam().name;
}

const fs::path Inputs = KORVEND_FUZZ_INPUTS;
const fs::path Content = KORVEND_CONTENT;

// The shipped content doubles as input for the last two targets. The names become test name
// suffixes, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Targets, FuzzInputTest,
    ::testing::Values(
        Target{"store_file", StoreFileCase, {Inputs / "corpus/store_file", Inputs / "regressions/store_file"}},
        Target{"input_script", InputScriptCase, {Inputs / "corpus/input_script", Inputs / "regressions/input_script"}},
        Target{"content",
               ContentCase,
               {Content / "scenes", Content / "templates", Content / "assets", Inputs / "regressions/content"}},
        Target{"scene_run", SceneRunCase, {Content / "scenes", Inputs / "regressions/scene_run"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
} // namespace Korvend::Fuzz
