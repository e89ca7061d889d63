#include "engine/platform/host.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace Engine::Host {
namespace {

// The page's half of the seam lives in web/pre.js and web/shell.html; these reach it.
// clang-format off
EM_JS(void, SetPageState, (const char* state), {
    window.korvendState = UTF8ToString(state);
});
EM_JS(void, SetPageFrames, (double frames), {
    window.korvendFrames = frames;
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
// The picture straight into the canvas's 2D context: one putImageData of the program's own memory
// (its bytes R, G, B, A are the canvas's), no WebGL texture in between. Where the canvas is not the
// picture's size it is drawn scaled into the middle, letterboxed. 0 when the canvas has no 2D
// context (SDL drew it with WebGL). The picture is opaque, and an opaque context puts it in about
// half the time (no alpha to premultiply).
EM_JS(int, PutPicture, (const void* rgba, int width, int height), {
    var canvas = Module.canvas;
    var shown = Module.korvendPicture;
    // A view of the memory itself, made again only when the memory grew or the picture moved.
    if (!shown || shown.buffer !== HEAPU8.buffer || shown.at !== rgba || shown.width !== width ||
        shown.height !== height) {
        var view = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
        shown = Module.korvendPicture = {buffer: HEAPU8.buffer, at: rgba, width: width, height: height,
                                         image: new ImageData(view, width, height)};
    }
    if (!canvas) return 0;
    var context = canvas.getContext("2d", {alpha: false});
    if (!context) return 0;
    if (canvas.width === width && canvas.height === height) {
        context.putImageData(shown.image, 0, 0);
    } else {
        if (!shown.offscreen) {
            shown.offscreen = document.createElement("canvas");
            shown.offscreen.width = width;
            shown.offscreen.height = height;
        }
        shown.offscreen.getContext("2d", {alpha: false}).putImageData(shown.image, 0, 0);
        var scale = Math.min(canvas.width / width, canvas.height / height);
        context.fillStyle = "#000";
        context.fillRect(0, 0, canvas.width, canvas.height);
        context.drawImage(shown.offscreen, (canvas.width - width * scale) / 2, (canvas.height - height * scale) / 2,
                          width * scale, height * scale);
    }
    return 1;
});
// What the page's WebGL is drawn by, as far as the browser says.
EM_JS(int, WebGlEmulated, (), {
    try {
        var gl = document.createElement("canvas").getContext("webgl");
        if (!gl) return 0;
        var info = gl.getExtension("WEBGL_debug_renderer_info");
        var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
        var lose = gl.getExtension("WEBGL_lose_context");
        if (lose) lose.loseContext();
        return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
// clang-format on

class CanvasScreen : public PictureScreen {
public:
    bool Show(const void* pixels, int width, int height, int pitch) override;

private:
    std::vector<std::uint32_t> _packed; // the rows side by side, where the surface pads them
};

bool CanvasScreen::Show(const void* pixels, int width, int height, int pitch)
{
    // The picture is drawn in the canvas's own byte order (R, G, B, A): the rows go to the canvas
    // as they are, copied only to close up a padded pitch.
    std::size_t rowBytes = std::size_t(width) * 4;
    if (std::size_t(pitch) == rowBytes) return PutPicture(pixels, width, height) != 0;
    _packed.resize(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(_packed.data() + std::size_t(y) * std::size_t(width),
                    static_cast<const unsigned char*>(pixels) + std::ptrdiff_t(y) * pitch, rowBytes);
    return PutPicture(_packed.data(), width, height) != 0;
}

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
    double firstMs = 0, lastStepMs = 0; // real time from the first frame to the end of the last

    bool Step(double realSeconds)
    {
        double start = emscripten_get_now();
        bool more = loop->Step(realSeconds);
        double spent = emscripten_get_now() - start;
        if (more) {
            if (steps == 0) firstMs = start;
            lastStepMs = start + spent;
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
        double seconds = (web->lastStepMs - web->firstMs) / 1000;
        char line[200];
        std::snprintf(line, sizeof line,
                      "frames in the page: %llu, %.2f ms each in the program, %.1f ms at most, %.1f frames a second",
                      (unsigned long long)web->steps, web->stepMs / double(web->steps), web->slowestMs,
                      seconds > 0 ? double(web->steps - 1) / seconds : 0.0);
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
    SetPageFrames(double(web->steps));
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

std::uint32_t PictureFormat() { return SDL_PIXELFORMAT_ABGR8888; }

std::unique_ptr<PictureScreen> OpenPictureScreen() { return std::make_unique<CanvasScreen>(); }

bool GraphicsEmulated() { return WebGlEmulated() != 0; }

StoreFileOptions StoreOptions() { return {.privateFolder = true}; }

void SavesFlushed() { SyncSavesOut(); }

} // namespace Engine::Host
