#pragma once
// CPU copies of the textures the shape, text and image caches make, for a back end that draws the
// painter's triangles itself (the software target). A KeptTexture owns its texture and forgets the
// copy when it goes, so a later texture at the same address never shows stale texels.
//
//   TexturePixels pixels;
//   KeptTexture t = KeptTexture::Make(renderer, *surface, &pixels); // null `keep`: no copy
//   const TexelImage* texels = pixels.Find(t.get());

#include "engine/render/sdl_handles.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {

// A stretch of a row of an alpha-only image that shows: opaque texels only (`solid`), or texels of
// any coverage, short opaque and transparent runs included. Drawing fills the solid pieces, blends
// the others and skips what lies between them.
struct TexelPiece {
    int begin = 0, end = 0;
    bool solid = false;
};

// Straight (not premultiplied) texels, rows top first.
struct TexelImage {
    int width = 0;
    int height = 0;
    // Every visible texel is white (procedural shapes, glyphs): only `alpha` is kept, and the
    // drawing colour is the whole colour.
    bool alphaOnly = false;
    std::vector<std::uint8_t> alpha; // width * height, when alphaOnly
    std::vector<Uint32> texels;      // width * height otherwise, in the order of the target drawn into
    // Row y's pieces, left to right, are pieces[rowStart[y]] up to pieces[rowStart[y + 1]]; when
    // alphaOnly (rowStart then has height + 1 entries).
    std::vector<TexelPiece> pieces;
    std::vector<int> rowStart;
    // Row y's widest solid piece (empty when it has none), for what a drawing of it covers.
    std::vector<TexelPiece> widest;
    // Names these texels: made anew whenever they are (re)made or changed (NewTexelGeneration), so
    // an image rebuilt at the same address is never taken for the one before. 0: not known, and
    // never taken for any other.
    std::uint64_t generation = 0;
};

// A generation no image had before.
std::uint64_t NewTexelGeneration();

class TexturePixels {
public:
    // Copies for a target whose pixels are in `format` (ARGB8888 or ABGR8888).
    explicit TexturePixels(Uint32 format = SDL_PIXELFORMAT_ARGB8888) : _format(format) {}

    // The copy of `texture`; null when none was kept.
    const TexelImage* Find(SDL_Texture* texture) const;
    std::size_t size() const { return _images.size(); }

private:
    friend class KeptTexture;
    void Keep(SDL_Texture* texture, const SDL_Surface& surface);
    void Forget(SDL_Texture* texture) { _images.erase(texture); }

    Uint32 _format;
    std::unordered_map<SDL_Texture*, TexelImage> _images;
};

class KeptTexture {
public:
    KeptTexture() = default;
    // A blended texture of `surface`, its texels kept in `keep` when given; empty when SDL refuses.
    static KeptTexture Make(SDL_Renderer* renderer, const SDL_Surface& surface, TexturePixels* keep);
    ~KeptTexture() { Reset(); }
    KeptTexture(KeptTexture&& other) noexcept;
    KeptTexture& operator=(KeptTexture&& other) noexcept;
    KeptTexture(const KeptTexture&) = delete;
    KeptTexture& operator=(const KeptTexture&) = delete;

    SDL_Texture* get() const { return _texture.get(); }
    explicit operator bool() const { return bool(_texture); }
    void Reset();

private:
    TexturePtr _texture;
    TexturePixels* _kept = nullptr;
};

// The texels of `surface` in any format, as the rasteriser reads them for a target in `target`'s
// order (ARGB8888 or ABGR8888).
TexelImage CopyTexels(const SDL_Surface& surface, Uint32 target = SDL_PIXELFORMAT_ARGB8888);

} // namespace Engine
