#pragma once
// The window back end: an SDL window. The content keeps its size (540 x 960 by default) and is
// letterboxed when the window's aspect differs; SDL scales mouse events into content pixels,
// WindowToContent does the same for anything else.
//
// Two ways of drawing: through SDL's accelerated renderer (a graphics card), or with the engine's
// own rasteriser into an off-screen surface that each Present streams into a texture of the
// window. The second is far cheaper where the "accelerated" renderer is itself a software one
// (OpenGL emulated on the processor), so Auto takes it there.

#include "engine/platform/host.h"
#include "engine/render/render_target.h"
#include "engine/render/software_target.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

enum class WindowDrawing { Auto, Software, Gpu };

// "auto", "software", "gpu"; nothing for any other word.
std::optional<WindowDrawing> ParseWindowDrawing(std::string_view name);

struct WindowOptions {
    std::string title;              // none when empty
    std::filesystem::path icon;     // a PNG; none when empty (a picture that will not load is a warning)
    int width = DefaultScreenWidth; // content size; the window opens at this size too
    int height = DefaultScreenHeight;
    // Gpu: SDL's renderer draws everything, in software (with a warning) when nothing accelerated is there.
    WindowDrawing drawing = WindowDrawing::Auto;
    bool resizable = true;
};

class WindowTarget : public RenderTarget {
public:
    // Initialises SDL video for its lifetime. Null, with the reason in `error`, on failure.
    static std::unique_ptr<WindowTarget> Create(const WindowOptions& options, std::string& error);
    ~WindowTarget() override;

    // What draws: the window's own renderer, or the off-screen one of the software way.
    SDL_Renderer* renderer() const override;
    SDL_Surface* canvas() const override;
    Vec2 size() const override { return {float(_width), float(_height)}; }
    void Present() override;
    // The letterboxed content area: at the window's own pixel resolution when SDL draws, at the
    // content's size when the rasteriser does.
    SurfacePtr ReadPixels(std::string& error) override;
    Vec2 WindowToContent(Vec2 window) const override;
    // "window (opengl) 540x960", "window (software, shown by x11 software) 540x960",
    // "window (software, shown by the platform) 540x960".
    std::string Describe() const override;

    SDL_Window* window() const { return _window.get(); }
    bool drawsItself() const { return _canvas != nullptr; }

private:
    WindowTarget(WindowPtr window, SdlRendererPtr renderer, int width, int height);
    bool StartCanvas(std::string& error);

    WindowPtr _window;
    SdlRendererPtr _renderer;                // declared after the window: it goes first
    std::unique_ptr<SoftwareTarget> _canvas; // the software way: drawn here, streamed into _stream
    TexturePtr _stream;
    std::unique_ptr<Host::PictureScreen> _screen; // where the platform shows the picture itself
    int _width;
    int _height;
};

} // namespace Engine
