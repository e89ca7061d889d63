// The program's names reach the player's disk: a change here would leave every saved game behind.

#include "app/identity.h"
#include "engine/core/log.h"
#include "engine/store/save_dir.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;

TEST(ProgramIdentity, SavesWhereTheManualSaysAndEarlierVersionsSaved)
{
    Engine::Testing::TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    std::string kept = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    Engine::LogCapture log;
    fs::path saves = Engine::DefaultSaveDir(Identity());
    if (old) ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(saves, dir / "Korvend" / "Korvend");
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace Korvend::App
