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
    struct Entry;

public:
    // What a sprite keeps of the texture it got last: the same shape and size again is found
    // without working out its key or looking it up.
    class Memo {
        friend class ShapeTextures;
        std::uint64_t _epoch = 0; // the cache's epoch it was taken in; 0: nothing kept
        Entry* _entry = nullptr;
        SpriteShape _shape = SpriteShape::Square;
        float _width = 0, _height = 0, _cornerRadius = 0;
    };

    // `keep`: where the texels go when the target draws by itself (null: nowhere).
    explicit ShapeTextures(SDL_Renderer* renderer, TexturePixels* keep = nullptr);

    // The texture of `shape` for a sprite of about `width` x `height` screen pixels (`cornerRadius`
    // pixels for rounded rectangles). Null for squares, which draw as plain colour.
    SDL_Texture* Get(SpriteShape shape, float width, float height, float cornerRadius = 0);
    // The same, remembered in `memo` for the next call of the same drawer.
    SDL_Texture* Get(Memo& memo, SpriteShape shape, float width, float height, float cornerRadius = 0);
    // Textures made so far (each one a cache miss).
    std::size_t GeneratedCount() const { return _generated; }
    void Clear();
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
    struct Entry {
        KeptTexture texture;
        std::uint64_t lastUsed = 0;
        bool large = false;
    };
    Entry& Find(SpriteShape shape, float width, float height, float cornerRadius);

    SDL_Renderer* _renderer;
    TexturePixels* _keep;
    std::unordered_map<std::uint64_t, Entry> _textures;
    std::uint64_t _frame = 0;
    std::size_t _largeCount = 0;
    std::size_t _generated = 0;
    std::uint64_t _epoch; // new whenever entries go, so that no memo keeps one that went
};

// The coverage (0..1) of each pixel of a `width` x `height` shape; white RGBA32 with that alpha.
SurfacePtr RasteriseShape(SpriteShape shape, int width, int height, int cornerRadius);

} // namespace Engine
