// The program killed outright (SIGKILL) at random moments while it plays and saves, again and again:
// after each kill the stores load without a word, nothing is set aside, and what they load is the
// last save that had completed when the kill came. KORVEND_CRASH_KILLS sets the number of kills.

#include "program_runner.h"

#include "engine/core/log.h"
#include "engine/store/int_store.h"
#include "engine/store/save_store.h"
#include "engine/store/store_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Korvend::App {
namespace {

namespace fs = std::filesystem;

using Testing::StartProgram;

std::optional<std::string> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// What the files showed while the program stood still.
struct Completed {
    bool any = false;      // some save had completed
    bool flushing = false; // a flush was under way
};

// What a store must load after the kill, encoded so that a difference prints readably: the current
// copy as it lay on disk while the program stood still, or, where it was missing, the previous copy
// (a flush between its two renames).
std::string Expected(Engine::StoreKind kind, const fs::path& file, Completed& completed)
{
    auto name = file.filename().string();
    completed.flushing = completed.flushing || fs::exists(file.parent_path() / (name + ".tmp"));
    auto bytes = ReadBytes(file);
    if (!bytes) bytes = ReadBytes(file.parent_path() / (name + ".bak"));
    if (!bytes) return Engine::EncodeStoreFile(kind, {});
    Engine::StoreDecodeResult decoded = Engine::DecodeStoreFile(kind, *bytes);
    EXPECT_TRUE(decoded.ok) << file << " lay damaged on disk: " << decoded.error;
    completed.any = completed.any || !decoded.values.empty();
    return Engine::EncodeStoreFile(kind, decoded.values);
}

TEST(CrashLoop, KillsWhileSavingNeverDamageOrLoseACompletedSave)
{
    const char* configured = std::getenv("KORVEND_CRASH_KILLS");
    const int kills = configured ? std::atoi(configured) : 20;
    Engine::Testing::TempDir dir;
    const fs::path saves = dir / "saves";
    const fs::path saveFile = saves / std::string(Engine::SaveStore::DefaultFileName);
    const fs::path intFile = saves / std::string(Engine::IntStore::DefaultFileName);
    std::mt19937 random(7);
    // Every focus loss saves and pauses the game: on the pause screen the sound-effects switch is
    // flipped, so that each save differs from the one before, and play resumes; taps on the field
    // beside the pause card start the game and fire (screen pixels, origin bottom left).
    const fs::path script = dir / "focus.txt";
    {
        std::ofstream out(script);
        out << "# korvend input v1\n";
        for (int frame = 10; frame < 36000; frame += 20)
            out << frame << " tap 30 560\n"
                << frame + 3 << " focus lost\n"
                << frame + 5 << " focus gained\n"
                << frame + 12 << " tap 390 425\n"
                << frame + 16 << " tap 270 605\n";
    }
    int completedSaves = 0, duringFlush = 0;
    std::set<std::string> distinct;
    for (int kill = 1; kill <= kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        // A window run (on SDL's dummy driver) keeps to real time, so that the kill lands within the
        // script however fast the build runs frames.
        pid_t pid = StartProgram({"--replay", script.string(), "--seed", std::to_string(kill), "--seconds", "600",
                                  "--save-dir", saves.string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 2000)(random)));
        // Stopped first, so that the files read now are the files the kill leaves.
        ::kill(pid, SIGSTOP);
        int status = 0;
        waitpid(pid, &status, WUNTRACED);
        ASSERT_TRUE(WIFSTOPPED(status)) << "the run ended before its kill";
        Completed completed;
        const std::string save = Expected(Engine::StoreKind::Save, saveFile, completed);
        const std::string ints = Expected(Engine::StoreKind::Int, intFile, completed);
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        completedSaves += completed.any;
        distinct.insert(save + ints);
        duringFlush += completed.flushing;

        Engine::LogCapture log;
        auto saveStore = Engine::SaveStore::Open(saveFile);
        auto intStore = Engine::IntStore::Open(intFile);
        EXPECT_EQ(log.Lines().size(), 0u) << log.Lines().front().text;
        for (auto& entry : fs::directory_iterator(saves))
            EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << entry.path();
        EXPECT_EQ(Engine::EncodeStoreFile(Engine::StoreKind::Save, saveStore.Values()), save)
            << "a completed save was lost";
        EXPECT_EQ(Engine::EncodeStoreFile(Engine::StoreKind::Int, intStore.Values()), ints)
            << "a completed save was lost";
        if (HasFailure()) return;
    }
    std::cout << kills << " kills: " << completedSaves << " after a completed save, " << distinct.size()
              << " different saves, " << duringFlush << " while a flush was under way\n";
    EXPECT_GT(completedSaves, 0) << "no run got as far as a save";
}

} // namespace
} // namespace Korvend::App
