#include "engine/render/window_target.h"

#include "engine/core/log.h"
#include "engine/platform/host.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// True when SDL's "accelerated" renderer is drawn by the processor after all: SDL's own software
// renderer, or an OpenGL whose driver emulates the card (Mesa's llvmpipe, softpipe, swrast).
bool RunsOnTheProcessor(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    std::string_view name = info.name ? info.name : "";
    if (!name.starts_with("opengl")) return false;
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01; // GL_RENDERER
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(GlRenderer) : nullptr;
    if (!text) return false;
    std::string_view driver = reinterpret_cast<const char*>(text);
    for (std::string_view emulated : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (driver.find(emulated) != std::string_view::npos) return true;
    return false;
}

// A Linux machine without a render node has no graphics card to drive: any GL there is emulated.
// Knowing it spares loading that GL just to ask it (its code and buffers are some 70 MB).
bool HasNoGraphicsDevice()
{
#ifdef __linux__
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return false;
    return true;
#else
    return false;
#endif
}

} // namespace

std::optional<WindowDrawing> ParseWindowDrawing(std::string_view name)
{
    if (name == "auto") return WindowDrawing::Auto;
    if (name == "software") return WindowDrawing::Software;
    if (name == "gpu") return WindowDrawing::Gpu;
    return std::nullopt;
}

std::unique_ptr<WindowTarget> WindowTarget::Create(const WindowOptions& options, std::string& error)
{
    if (options.width <= 0 || options.height <= 0) {
        error = "a window needs a positive size, not " + std::to_string(options.width) + "x" +
                std::to_string(options.height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags));
    if (!window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (!options.icon.empty()) {
        if (SurfacePtr icon{IMG_Load(options.icon.c_str())}) SDL_SetWindowIcon(window.get(), icon.get());
        else Log::Warning("window: no icon from " + options.icon.string() + ": " + IMG_GetError());
    }
    SdlRendererPtr renderer;
    bool drawItself = options.drawing == WindowDrawing::Software ||
                      (options.drawing == WindowDrawing::Auto && (HasNoGraphicsDevice() || Host::GraphicsEmulated()));
    if (!drawItself) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        if (!renderer && options.drawing == WindowDrawing::Gpu)
            Log::Warning(std::string("window: no accelerated renderer, SDL draws in software: ") + SDL_GetError());
        drawItself = options.drawing == WindowDrawing::Auto && (!renderer || RunsOnTheProcessor(renderer.get()));
        // An emulated GL keeps its own buffers and threads: let them go before the software way starts.
        if (drawItself) renderer.reset();
    }
    // SDL would show a software renderer's window surface through an accelerated texture, which is
    // the emulated GL again: the software way writes the window's pixels straight.
    if (drawItself) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer.get(), options.width, options.height);
    std::unique_ptr<WindowTarget> target(
        new WindowTarget(std::move(window), std::move(renderer), options.width, options.height));
    if (drawItself && !target->StartCanvas(error)) return nullptr;
    return target;
}

WindowTarget::WindowTarget(WindowPtr window, SdlRendererPtr renderer, int width, int height)
    : _window(std::move(window)), _renderer(std::move(renderer)), _width(width), _height(height)
{
}

bool WindowTarget::StartCanvas(std::string& error)
{
    // Drawn in the order the platform shows pictures in, so that they reach its screen unconverted.
    _canvas = SoftwareTarget::Create(_width, _height, error, Host::PictureFormat());
    if (_canvas)
        _stream.reset(SDL_CreateTexture(_renderer.get(), _canvas->surface()->format->format,
                                        SDL_TEXTUREACCESS_STREAMING, _width, _height));
    if (!_stream) {
        if (_canvas) error = std::string("cannot make the window's streaming texture: ") + SDL_GetError();
        return false;
    }
    _screen = Host::OpenPictureScreen();
    return true;
}

WindowTarget::~WindowTarget()
{
    _screen.reset();
    _stream.reset();
    _canvas.reset();
    _renderer.reset();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Renderer* WindowTarget::renderer() const { return _canvas ? _canvas->renderer() : _renderer.get(); }

SDL_Surface* WindowTarget::canvas() const { return _canvas ? _canvas->surface() : nullptr; }

void WindowTarget::Present()
{
    if (_canvas) {
        _canvas->Present(); // flushes what SDL still draws into the surface
        SDL_Surface* picture = _canvas->surface();
        if (_screen && _screen->Show(picture->pixels, picture->w, picture->h, picture->pitch)) return;
        _screen.reset(); // it cannot show this window's pictures: SDL's way from now on
        SDL_UpdateTexture(_stream.get(), nullptr, picture->pixels, picture->pitch);
        SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(_renderer.get()); // the letterbox bars
        SDL_RenderCopy(_renderer.get(), _stream.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer.get());
}

SurfacePtr WindowTarget::ReadPixels(std::string& error)
{
    if (_canvas) return _canvas->ReadPixels(error);
    SDL_Renderer* r = _renderer.get();
    // The content area in output pixels, as SDL placed it for the letterbox.
    SDL_Rect viewport;
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetViewport(r, &viewport);
    SDL_RenderGetScale(r, &scaleX, &scaleY);
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || outW <= 0 || outH <= 0) {
        error = std::string("cannot read the window size: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Rect area{int(std::lround(float(viewport.x) * scaleX)), int(std::lround(float(viewport.y) * scaleY)),
                  int(std::lround(float(viewport.w) * scaleX)), int(std::lround(float(viewport.h) * scaleY))};
    SDL_Rect whole{0, 0, outW, outH};
    if (!SDL_IntersectRect(&area, &whole, &area)) area = whole;

    // Read the whole output without the logical mapping, then cut the content out of it.
    SDL_RenderSetLogicalSize(r, 0, 0);
    SDL_RenderSetViewport(r, nullptr);
    SDL_RenderSetScale(r, 1, 1);
    SurfacePtr full = ReadRendererPixels(r, outW, outH, error);
    SDL_RenderSetLogicalSize(r, _width, _height);
    if (!full) return nullptr;
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(full.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(full.get(), &area, out.get(), nullptr);
    return out;
}

Vec2 WindowTarget::WindowToContent(Vec2 window) const
{
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(_renderer.get(), int(std::lround(window.x)), int(std::lround(window.y)), &x, &y);
    return {x, float(_height) - y};
}

std::string WindowTarget::Describe() const
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer.get(), &info);
    std::string shown = info.name ? info.name : "?";
    const char* video = SDL_GetCurrentVideoDriver();
    if (_canvas)
        shown = std::string("software, shown by ") +
                (_screen ? std::string("the platform") : (video ? video : "?") + (" " + shown));
    return "window (" + shown + ") " + std::to_string(_width) + "x" + std::to_string(_height);
}

} // namespace Engine
