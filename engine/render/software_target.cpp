/*
 * Draws off screen through an SDL software renderer whose output lands in a surface in memory.
 * Create checks the format and size, makes the surface, then the renderer on top of it, and
 * returns null with a reason in `error` at the first step that fails. Presenting and reading back
 * both go through that renderer.
 */
#include "engine/render/software_target.h"

#include <utility>

namespace Engine {

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height, std::string& error, Uint32 format)
{
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
        error = std::string("a software target draws in ARGB8888 or ABGR8888, not ") + SDL_GetPixelFormatName(format);
        return nullptr;
    }
    if (width <= 0 || height <= 0) {
        error = "a software target needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    if (!surface) {
        error = std::string("cannot make the off-screen surface: ") + SDL_GetError();
        return nullptr;
    }
    // The renderer draws into the surface without owning it, so the surface has to outlive it. If
    // this fails, the handle frees the surface on return.
    SdlRendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        error = std::string("cannot make the software renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SoftwareTarget>(new SoftwareTarget(std::move(surface), std::move(renderer)));
}

std::unique_ptr<SoftwareTarget> SoftwareTarget::Create(int width, int height)
{
    // The reason is dropped here; a null result is the caller's only sign of failure.
    std::string ignored;
    return Create(width, height, ignored);
}

SoftwareTarget::SoftwareTarget(SurfacePtr surface, SdlRendererPtr renderer)
    : _surface(std::move(surface)), _renderer(std::move(renderer))
{
}

void SoftwareTarget::Present() { SDL_RenderPresent(_renderer.get()); }

SurfacePtr SoftwareTarget::ReadPixels(std::string& error)
{
    return ReadRendererPixels(_renderer.get(), _surface->w, _surface->h, error);
}

std::string SoftwareTarget::Describe() const
{
    return "software " + std::to_string(_surface->w) + "x" + std::to_string(_surface->h);
}

} // namespace Engine
