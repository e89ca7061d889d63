#pragma once
// The window back end: an SDL window with an SDL_Renderer (accelerated, else software). The content
// keeps its size (540 x 960 by default) and is letterboxed when the window's aspect differs; SDL
// scales mouse events into content pixels, WindowToContent does the same for anything else.

#include "engine/render/render_target.h"

#include <filesystem>
#include <memory>

namespace Engine {

struct WindowOptions {
    std::string title = "Korvend";
    std::filesystem::path icon;      // a PNG; none when empty (a picture that will not load is a warning)
    int width = DefaultScreenWidth;  // content size; the window opens at this size too
    int height = DefaultScreenHeight;
    bool software = false;           // skip the accelerated renderer
    bool resizable = true;
};

class WindowTarget : public RenderTarget {
public:
    // Initialises SDL video for its lifetime. Null, with the reason in `error`, on failure.
    static std::unique_ptr<WindowTarget> Create(const WindowOptions& options, std::string& error);
    ~WindowTarget() override;

    SDL_Renderer* renderer() const override { return _renderer.get(); }
    Vec2 size() const override { return {float(_width), float(_height)}; }
    void Present() override;
    // Reads the letterboxed content area at the window's own pixel resolution.
    SurfacePtr ReadPixels(std::string& error) override;
    Vec2 WindowToContent(Vec2 window) const override;
    std::string Describe() const override;

    SDL_Window* window() const { return _window.get(); }

private:
    WindowTarget(WindowPtr window, SdlRendererPtr renderer, int width, int height);

    WindowPtr _window;
    SdlRendererPtr _renderer; // declared after the window: it goes first
    int _width;
    int _height;
};

} // namespace Engine
