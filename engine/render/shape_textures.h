#pragma once
// Procedural sprite shapes: white, anti-aliased textures made once per (shape, size bucket) and
// shared by every sprite of about that size, then tinted by the sprite's colour when drawn.

#include "engine/render/sdl_handles.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Engine {

enum class SpriteShape { Square, RoundedRect, Circle, Triangle };
inline constexpr const char* SpriteShapeNames[] = {"Square", "RoundedRect", "Circle", "Triangle"};

class ShapeTextures {
public:
    explicit ShapeTextures(SDL_Renderer* renderer) : _renderer(renderer) {}

    // The texture of `shape` for a sprite of about `width` x `height` screen pixels (`cornerRadius`
    // pixels for rounded rectangles). Null for squares, which draw as plain colour.
    SDL_Texture* Get(SpriteShape shape, float width, float height, float cornerRadius = 0);
    // Textures made so far (each one a cache miss).
    std::size_t GeneratedCount() const { return _generated; }
    void Clear() { _textures.clear(); }

    // The texture size used for `pixels`: exact when small, coarser steps as sizes grow, at most 1024.
    static int Bucket(float pixels);

private:
    SDL_Renderer* _renderer;
    std::unordered_map<std::uint64_t, TexturePtr> _textures;
    std::size_t _generated = 0;
};

// The coverage (0..1) of each pixel of a `width` x `height` shape; white RGBA32 with that alpha.
SurfacePtr RasteriseShape(SpriteShape shape, int width, int height, int cornerRadius);

} // namespace Engine
