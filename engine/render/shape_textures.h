#pragma once
// Procedural sprite shapes: white, anti-aliased textures made once per (shape, size bucket) and
// shared by every sprite of about that size, then tinted by the sprite's colour when drawn.

#include "engine/render/sdl_handles.h"
#include "engine/render/texture_pixels.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace Engine {

enum class SpriteShape { Square, RoundedRect, Circle, Triangle };
inline constexpr const char* SpriteShapeNames[] = {"Square", "RoundedRect", "Circle", "Triangle"};

class ShapeTextures {
public:
    // `keep`: where the texels go when the target draws by itself (null: nowhere).
    explicit ShapeTextures(SDL_Renderer* renderer, TexturePixels* keep = nullptr) : _renderer(renderer), _keep(keep) {}

    // The texture of `shape` for a sprite of about `width` x `height` screen pixels (`cornerRadius`
    // pixels for rounded rectangles). Null for squares, which draw as plain colour.
    SDL_Texture* Get(SpriteShape shape, float width, float height, float cornerRadius = 0);
    // Textures made so far (each one a cache miss).
    std::size_t GeneratedCount() const { return _generated; }
    void Clear()
    {
        _textures.clear();
        _largeCount = 0;
    }
    // Drops textures no frame used for a while (a shape growing across the screen passes through
    // many sizes); the renderer calls it once per frame.
    void EndFrame();
    std::size_t size() const { return _textures.size(); }
    // Cached textures above 256 x 256 texels.
    std::size_t LargeCount() const { return _largeCount; }

    // The texture size used for `pixels`: the drawn size (whole pixels) up to 128, steps of 16 up
    // to 256, 512 beyond.
    static int Bucket(float pixels);

private:
    SDL_Renderer* _renderer;
    TexturePixels* _keep;
    struct Entry {
        KeptTexture texture;
        std::uint64_t lastUsed = 0;
        bool large = false;
    };
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::uint64_t _frame = 0;
    std::size_t _largeCount = 0;
    std::size_t _generated = 0;
};

// The coverage (0..1) of each pixel of a `width` x `height` shape; white RGBA32 with that alpha.
SurfacePtr RasteriseShape(SpriteShape shape, int width, int height, int cornerRadius);

} // namespace Engine
