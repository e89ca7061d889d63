#pragma once
// The back-end seam: what the renderer draws into. Every back end is an SDL_Renderer, so one drawing
// path serves them all; adapters differ only in where the picture goes and how it is read back.
//
// Coordinates: the content is `size()` pixels (540 x 960 by default, portrait); the camera and input
// use these pixels with the origin at the bottom left. A window letterboxes the content.

#include "engine/math/vec.h"
#include "engine/render/sdl_handles.h"

#include <string>

namespace Engine {

constexpr int DefaultScreenWidth = 540;
constexpr int DefaultScreenHeight = 960;

class RenderTarget {
public:
    virtual ~RenderTarget() = default;

    virtual SDL_Renderer* renderer() const = 0;
    // The ARGB8888 surface the picture lives in, when the engine may draw into it itself instead of
    // through SDL (the software target); null where only SDL draws (a window).
    virtual SDL_Surface* canvas() const { return nullptr; }
    // The content size in pixels, what the camera maps the world onto.
    virtual Vec2 size() const = 0;
    // Shows the picture drawn since the last Present.
    virtual void Present() = 0;
    // The picture drawn since the last Present as a new RGBA32 surface; null, with the reason in
    // `error`, when it cannot be read.
    virtual SurfacePtr ReadPixels(std::string& error) = 0;
    // A point in window pixels (origin top left) to content pixels (origin bottom left).
    virtual Vec2 WindowToContent(Vec2 window) const { return {window.x, size().y - window.y}; }
    // For messages: "software 540x960", "window (opengl) 540x960".
    virtual std::string Describe() const = 0;
};

// Reads the whole current viewport of `renderer`, `width` x `height` pixels, as RGBA32.
SurfacePtr ReadRendererPixels(SDL_Renderer* renderer, int width, int height, std::string& error);

} // namespace Engine
