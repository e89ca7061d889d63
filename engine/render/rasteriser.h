#pragma once
// Rasteriser: the software target's own drawing of the painter's batches, straight into its
// ARGB8888 or ABGR8888 surface, instead of SDL's much slower software RenderGeometry. It keeps
// SDL's picture:
//  - two triangles forming an axis-aligned rectangle of one colour draw as SDL draws a rectangle
//    (position and size truncated to whole pixels), texels sampled nearest at pixel centres;
//  - other triangles take vertices truncated to whole pixels, cover the pixels whose centres lie
//    inside (top-left rule on edges) and interpolate texture coordinates and colours affinely;
//  - blending is SDL_BLENDMODE_BLEND with colour modulation, each product truncated as SDL does:
//    src = texel x colour, dst = src·a + dst·(1 − a).
// Pixels are in SDL's space (origin top left, y down). Deterministic: integer arithmetic only.
//
// Drawing can also be held for the end of a frame (Hold, HoldClear, Finish): the same pixels, but
// what a later opaque shape covers is never drawn, the clear included. A held frame that starts
// with HoldClear also leaves alone the bands of rows whose shapes are exactly those of the last such
// frame: their pixels are already the ones it would draw. Clear, Draw, another size or surface of
// the target, or ForgetKept make the next frame draw everything.

#include "engine/render/sdl_handles.h"
#include "engine/render/texture_pixels.h"

#include <cstddef>
#include <memory>
#include <span>

namespace Engine {

// An axis-aligned rectangle of one colour, its texture unturned: what two triangles of a quad make.
struct RectQuad {
    float left, top, right, bottom; // pixels
    float uLeft, vTop, uRight, vBottom;
    SDL_Color color;
};

// Corners a, b, c, d in order around the rectangle, the first edge along x, as the painter makes a
// quad (triangles a b c and a c d): the rectangle they are, or false when they are none.
bool QuadAsRect(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, RectQuad& out);

class Rasteriser {
public:
    // `target` must be ARGB8888 or ABGR8888 and outlive the rasteriser; the texel images drawn
    // must be in its order (TexturePixels of its format).
    explicit Rasteriser(SDL_Surface& target);
    ~Rasteriser();

    // Fills the whole target with an opaque colour.
    void Clear(SDL_Color color);
    // Triangles (three indices each) textured by `texture` (null: plain colour), inside `clip`.
    void Draw(const TexelImage* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
              const SDL_Rect& clip);

    // Clear and Draw held until Finish; what they are given is copied.
    void HoldClear(SDL_Color color);
    void Hold(const TexelImage* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
              const SDL_Rect& clip);
    // The same for one rectangle, drawn as Hold draws the two triangles it comes from, without them.
    void HoldRect(const TexelImage* texture, const RectQuad& rect, const SDL_Rect& clip);
    // Draws everything held, in order, into the target, and lets it go. The texel images held must
    // still be there.
    void Finish();
    bool holding() const;
    // Shapes the last Finish left out whole: covered by later ones, or all in bands it kept.
    std::size_t lastHidden() const;
    // Bands of rows (CoverMap::BandRows each) the last Finish kept as the frame before drew them.
    std::size_t lastKept() const;
    // Someone else wrote the target (SDL, or anything but this rasteriser): the next held frame
    // draws every band.
    void ForgetKept();

    int width() const { return _target.w; }
    int height() const { return _target.h; }

private:
    struct Held;

    SDL_Surface& _target;
    std::unique_ptr<Held> _held;
};

} // namespace Engine
