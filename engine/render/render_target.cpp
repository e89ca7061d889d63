/*
 * Copies a renderer's current picture into a new surface the caller owns, or returns null with
 * SDL's reason in `error`.
 */
#include "engine/render/render_target.h"

namespace Engine {

SurfacePtr ReadRendererPixels(SDL_Renderer* renderer, int width, int height, std::string& error)
{
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!out) {
        error = std::string("cannot make a picture surface: ") + SDL_GetError();
        return nullptr;
    }
    // The null rectangle means the whole viewport, so `width` and `height` must cover it: SDL is
    // told the row pitch but not the surface's height.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
        error = std::string("cannot read the rendered pixels: ") + SDL_GetError();
        return nullptr;
    }
    return out;
}

} // namespace Engine
