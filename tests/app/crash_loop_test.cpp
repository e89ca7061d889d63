// The program killed outright (SIGKILL) at random moments while it plays and saves, again and again:
// after each kill the stores load without a word, nothing is set aside, and once a save has
// completed the next run never starts from nothing. KORVEND_CRASH_KILLS sets the number of kills.

#include "program_runner.h"

#include "engine/core/log.h"
#include "engine/store/int_store.h"
#include "engine/store/save_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;

using Testing::StartProgram;

TEST(CrashLoop, KillsWhileSavingNeverDamageOrLoseACompletedSave)
{
    const char* configured = std::getenv("KORVEND_CRASH_KILLS");
    const int kills = configured ? std::atoi(configured) : 20;
    Engine::Testing::TempDir dir;
    const fs::path saves = dir / "saves";
    std::mt19937 random(7);
    bool saved = false;
    // Every focus loss saves, so the run saves every few frames while it plays on through taps.
    const fs::path script = dir / "focus.txt";
    {
        std::ofstream out(script);
        out << "# korvend input v1\n";
        for (int frame = 10; frame < 36000; frame += 6)
            out << frame << " focus lost\n" << frame + 3 << " focus gained\n" << frame + 4 << " tap 270 400\n";
    }
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        pid_t pid = StartProgram({"--headless", "--no-draw", "--replay", script.string(), "--seed", std::to_string(kill),
                                  "--seconds", "600", "--save-dir", saves.string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2000)(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before its kill";

        Engine::LogCapture log;
        auto save = Engine::SaveStore::Open(saves / std::string(Engine::SaveStore::DefaultFileName));
        auto ints = Engine::IntStore::Open(saves / std::string(Engine::IntStore::DefaultFileName));
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
        for (auto& entry : fs::directory_iterator(saves))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
        bool holds = !save.Values().empty() || !ints.Values().empty();
        if (saved) {
            EXPECT_TRUE(holds) << "a completed save was lost";
        }
        saved = saved || holds;
        if (HasFailure()) return;
    }
    EXPECT_TRUE(saved) << "no run got as far as a save";
}

} // namespace
} // namespace Korvend::App
