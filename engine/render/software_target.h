#pragma once
// The headless back end: an off-screen 32-bit surface with SDL's software renderer on it. The
// painter's triangles are drawn into the surface by the engine's rasteriser (SDL's software
// RenderGeometry is slow); SDL still clips, reads pixels back and draws anything else. Needs no
// display and no SDL video subsystem (works with SDL_VIDEODRIVER=dummy or none at all).

#include "engine/render/render_target.h"

#include <memory>

namespace Engine {

class SoftwareTarget : public RenderTarget {
public:
    // Null, with the reason in `error`, when SDL cannot make the surface or the renderer. `format`
    // is ARGB8888 or ABGR8888 (the rasteriser draws in either): the order the picture is shown in.
    static std::unique_ptr<SoftwareTarget> Create(int width, int height, std::string& error,
                                                  Uint32 format = SDL_PIXELFORMAT_ARGB8888);
    static std::unique_ptr<SoftwareTarget> Create(int width = DefaultScreenWidth, int height = DefaultScreenHeight);

    SDL_Renderer* renderer() const override { return _renderer.get(); }
    SDL_Surface* canvas() const override { return _surface.get(); }
    Vec2 size() const override { return {float(_surface->w), float(_surface->h)}; }
    void Present() override;
    SurfacePtr ReadPixels(std::string& error) override;
    std::string Describe() const override;

    // The surface drawn into (valid once the renderer's queue is flushed, as Present and ReadPixels do).
    SDL_Surface* surface() const { return _surface.get(); }

private:
    SoftwareTarget(SurfacePtr surface, SdlRendererPtr renderer);

    SurfacePtr _surface; // declared first, so it outlives the renderer that draws into it
    SdlRendererPtr _renderer;
};

} // namespace Engine
