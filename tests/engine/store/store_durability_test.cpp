// Durability: a writer process that flushes in a loop is killed (SIGKILL) at random moments, hundreds of
// times. After every kill the store must load without any error, hold every generation whose flush had
// completed (as the writer reported through a pipe before it died), and hold one generation whole.
//
// KORVEND_STORE_KILLS=N in the environment sets the number of kills per backup mode (default 150).

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int RotatingKeys = 40;

// Appends rather than "k" + to_string(n), which trips a false -Wrestrict of GCC 12 when inlined.
std::string Key(std::string_view prefix, int n)
{
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

// Generation g of the writer: every key below is a function of g alone, so a torn store cannot pass.
void ApplyGeneration(SaveStore& store, int g)
{
    store.SetInt("counter", g);
    store.SetInt(Key("k", g % RotatingKeys), g);
    for (int j = 0; j < 4; ++j) store.SetInt(Key("same", j), g);
    store.SetFloat("quarter", float(g) * 0.25f);
    store.SetBool("odd", g % 2 == 1);
    if (g % 3 == 0) store.DeleteKey("third");
    else store.SetInt("third", g);
}

// The whole store after generations 1..c.
StoreValues ExpectedAfter(int c)
{
    StoreValues values;
    if (c == 0) return values;
    values["counter"] = c;
    for (int j = 0; j < RotatingKeys; ++j) {
        int g = c - ((c - j) % RotatingKeys + RotatingKeys) % RotatingKeys; // last generation that wrote k<j>
        if (g >= 1) values[Key("k", j)] = g;
    }
    for (int j = 0; j < 4; ++j) values[Key("same", j)] = c;
    values["quarter"] = float(c) * 0.25f;
    values["odd"] = c % 2 == 1;
    if (c % 3 != 0) values["third"] = c;
    return values;
}

std::string Describe(const StoreValues& values)
{
    std::string text;
    for (const auto& [key, value] : values) {
        text += key + "=";
        std::visit([&](auto v) { text += std::to_string(v); }, value);
        text += " ";
    }
    return text;
}

int KillsPerMode()
{
    if (const char* text = std::getenv("KORVEND_STORE_KILLS"))
        if (int n = std::atoi(text); n > 0) return n;
    return 150;
}

// Runs in the child: never returns.
[[noreturn]] void WriterLoop(const fs::path& file, bool linkBackup, int reportFd)
{
    Log::SetTerminal(false);
    SaveStore store = SaveStore::Open(file, {.linkBackup = linkBackup});
    int g = store.GetInt("counter", 0);
    if (::write(reportFd, &g, sizeof g) != ssize_t(sizeof g)) // ready: the generation it goes on from
        ::_exit(4);
    for (;;) {
        ++g;
        ApplyGeneration(store, g);
        if (!store.Flush()) ::_exit(3);
        if (::write(reportFd, &g, sizeof g) != ssize_t(sizeof g)) // atomic: sizeof g < PIPE_BUF
            ::_exit(4);
    }
}

// Keeps the expected warnings of hundreds of loads off the terminal (they are still captured).
struct QuietTerminal {
    QuietTerminal() { Log::SetTerminal(false); }
    ~QuietTerminal() { Log::SetTerminal(true); }
};

class StoreDurability : public ::testing::TestWithParam<bool> {};

TEST_P(StoreDurability, KilledWriterNeverLosesACompletedFlushNorTearsAGeneration)
{
    const bool linkBackup = GetParam();
    Testing::TempDir dir("korvend-store-kill");
    const fs::path file = dir / "save.store";
    const int kills = KillsPerMode();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Kills come at a random moment after the writer is ready (3 in 8), after its first flush (4 in 8), so
    // that they land in its flush loop whatever the machine's load, or after the fork (1 in 8).
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    std::uniform_int_distribution<int> eighth(0, 7);
    QuietTerminal quiet; // the rename mode warns of a missing current copy after many kills

    int reported = 0; // the last generation a writer reported as flushed, over all kills
    int loaded = 0;   // the generation the store held after the last kill: the next writer goes on from it
    int killsWithProgress = 0;
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            WriterLoop(file, linkBackup, fds[1]);
        }
        ::close(fds[1]);
        std::vector<int> messages; // the ready message, then one per completed flush
        auto readOne = [&] {
            int g = 0;
            ssize_t got;
            while ((got = ::read(fds[0], &g, sizeof g)) < 0 && errno == EINTR) {
            }
            if (got == ssize_t(sizeof g)) messages.push_back(g);
            return got;
        };
        const int wait = eighth(random);
        if (wait >= 1) readOne(); // the writer is ready
        if (wait >= 4)
            readOne(); // and has flushed once: half the kills are sure to follow progress, however loaded the machine
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself, exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);

        for (ssize_t got; (got = readOne()) != 0;) ASSERT_EQ(got, ssize_t(sizeof(int))) << "a torn message";
        ::close(fds[0]);
        const int start = loaded;
        if (!messages.empty()) {
            ASSERT_EQ(messages[0], start) << "the writer did not load the generation the test saw";
        }
        for (std::size_t i = 1; i < messages.size(); ++i)
            ASSERT_EQ(messages[i], start + int(i)) << "the writer skipped or repeated a generation";
        if (messages.size() > 1) {
            reported = messages.back();
            ++killsWithProgress;
        }

        LogCapture log;
        SaveStore store = SaveStore::Open(file, {.linkBackup = linkBackup});
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << log.Lines().front().text;
        if (linkBackup) { // the current copy exists at every instant
            ASSERT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
        const int counter = store.GetInt("counter", 0);
        // The writer went on from `start`; at most one flush can have completed after its last report.
        ASSERT_GE(counter, reported) << "a completed flush was lost";
        ASSERT_GE(counter, start) << "the store went back to an older generation";
        ASSERT_LE(counter, std::max(start, reported) + 1) << "a generation that was never written";
        loaded = counter;
        const StoreValues expected = ExpectedAfter(counter);
        ASSERT_EQ(store.Values(), expected)
            << "torn store\n  got      " << Describe(store.Values()) << "\n  expected " << Describe(expected);
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            ASSERT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
    }
    // The test only proves something if the writers got to flush.
    EXPECT_GE(killsWithProgress, kills / 4) << "the writer was mostly killed before its first flush";
    std::printf("[          ] %s backup: %d kills, %d generations flushed, %d kills after progress\n",
                linkBackup ? "hard-link" : "rename", kills, reported, killsWithProgress);
}

INSTANTIATE_TEST_SUITE_P(BackupModes, StoreDurability, ::testing::Values(true, false),
                         [](const auto& testInfo) { return testInfo.param ? "HardLinkBackup" : "RenameBackup"; });

} // namespace
} // namespace Engine
