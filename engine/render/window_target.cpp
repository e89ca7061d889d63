#include "engine/render/window_target.h"

#include "engine/core/log.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {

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
        if (SurfacePtr icon{IMG_Load(options.icon.c_str())})
            SDL_SetWindowIcon(window.get(), icon.get());
        else
            Log::Warning("window: no icon from " + options.icon.string() + ": " + IMG_GetError());
    }
    SdlRendererPtr renderer;
    if (!options.software) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RenderSetLogicalSize(renderer.get(), options.width, options.height);
    return std::unique_ptr<WindowTarget>(
        new WindowTarget(std::move(window), std::move(renderer), options.width, options.height));
}

WindowTarget::WindowTarget(WindowPtr window, SdlRendererPtr renderer, int width, int height)
    : _window(std::move(window)), _renderer(std::move(renderer)), _width(width), _height(height)
{
}

WindowTarget::~WindowTarget()
{
    _renderer.reset();
    _window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowTarget::Present() { SDL_RenderPresent(_renderer.get()); }

SurfacePtr WindowTarget::ReadPixels(std::string& error)
{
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
    return std::string("window (") + (info.name ? info.name : "?") + ") " + std::to_string(_width) + "x" +
           std::to_string(_height);
}

} // namespace Engine
