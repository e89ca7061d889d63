#include "engine/platform/host.h"

#include "engine/core/log.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Engine::Host {
namespace {

// The page's half of the seam lives in web/pre.js and web/shell.html; these reach it.
// clang-format off
EM_JS(void, SetPageState, (const char* state), {
    window.korvendState = UTF8ToString(state);
});
EM_JS(void, SyncSavesOut, (), {
    if (Module.korvendSyncSaves) Module.korvendSyncSaves();
});
EM_JS(int, SavesLast, (), {
    return Module.korvendSavesPersistent ? 1 : 0;
});
EM_JS(char*, CopyPageQuery, (), {
    var query = window.location.search || "";
    var size = lengthBytesUTF8(query) + 1;
    var copy = _malloc(size);
    stringToUTF8(query, copy, size);
    return copy;
});
// clang-format on

// Hurried runs give each displayed frame this much work, so the tab still answers between them.
constexpr double HurriedBudgetMs = 25;
// A display faster than the pace skips its frames in between; requestAnimationFrame's own jitter
// at the paced rate does not.
constexpr double PaceShare = 0.75;

struct WebLoop {
    std::unique_ptr<FrameLoop> loop;
    double lastMs = 0;
    bool ready = false;
    // What the frames cost in the program itself, for the line at the end.
    std::uint64_t steps = 0;
    double stepMs = 0;
    double slowestMs = 0;

    bool Step(double realSeconds)
    {
        double start = emscripten_get_now();
        bool more = loop->Step(realSeconds);
        double spent = emscripten_get_now() - start;
        if (more) {
            ++steps;
            stepMs += spent;
            slowestMs = std::max(slowestMs, spent);
        }
        return more;
    }
};

void End(WebLoop* web)
{
    emscripten_cancel_main_loop();
    if (web->steps > 0) {
        char line[160];
        std::snprintf(line, sizeof line, "frames in the page: %llu, %.2f ms each in the program, %.1f ms at most",
                      (unsigned long long)web->steps, web->stepMs / double(web->steps), web->slowestMs);
        Log::Info(line);
    }
    web->loop->Finish();
    // Not deleted: the window it holds stays open, so the page keeps showing the last frame.
    SetPageState("ended");
}

void DisplayFrame(void* arg)
{
    auto* web = static_cast<WebLoop*>(arg);
    double nowMs = emscripten_get_now();
    double pace = web->loop->PaceSeconds();
    if (pace > 0 && nowMs - web->lastMs < pace * 1000 * PaceShare) return;
    double realSeconds = (nowMs - web->lastMs) / 1000;
    web->lastMs = nowMs;
    bool more = web->Step(realSeconds);
    if (more && web->loop->Hurried()) {
        while (more && emscripten_get_now() - nowMs < HurriedBudgetMs) {
            double stepMs = emscripten_get_now();
            more = web->Step((stepMs - web->lastMs) / 1000);
            web->lastMs = stepMs;
        }
    }
    if (!more) return End(web);
    if (!web->ready) {
        web->ready = true;
        SetPageState("ready");
    }
}

} // namespace

std::optional<int> RunFrames(std::unique_ptr<FrameLoop> loop)
{
    // On the heap: main returns while the browser goes on calling the frames.
    auto* web = new WebLoop{std::move(loop), emscripten_get_now(), false};
    emscripten_set_main_loop_arg(DisplayFrame, web, 0, false);
    return std::nullopt;
}

std::optional<std::string> PageQuery()
{
    char* copy = CopyPageQuery();
    std::string query(copy);
    std::free(copy);
    return query;
}

std::optional<std::filesystem::path> BundledContent() { return std::filesystem::path("/content"); }

std::filesystem::path SaveFolder(const ProgramIdentity&)
{
    // web/pre.js mounts the browser's storage here and reads it in before the program starts.
    if (!SavesLast())
        Log::Warning("stores: this browser gives the page no lasting storage; the saves last only while the "
                     "page is open");
    return "/saves";
}

StoreFileOptions StoreOptions() { return {.privateFolder = true}; }

void SavesFlushed() { SyncSavesOut(); }

} // namespace Engine::Host
