#pragma once
// Painter: the one drawing path. Everything the renderer shows becomes coloured, optionally textured
// triangles in screen pixels (origin bottom left, y up, like the camera and input); consecutive
// triangles with one texture go out together as a batch. A batch goes to SDL_RenderGeometry, or,
// for a target that draws by itself (the software target), to the rasteriser with the texels the
// caches kept; there an axis-aligned quad goes as the rectangle it is, without its triangles. The world components, the
// shape drawer and the screen overlay all draw through it.

#include "engine/math/vec.h"
#include "engine/render/camera_view.h"
#include "engine/render/placement.h"
#include "engine/render/sdl_handles.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace Engine {

class ImageCache;
struct PaintScratch;
class Rasteriser;
class ShapeTextures;
class TextCache;
struct TexelImage;
class TexturePixels;

struct PaintVertex {
    Vec2 position; // screen pixels, origin bottom left
    SDL_Color color;
    Vec2 uv;
};

// The part of a texture to draw, in 0..1 texture coordinates (v grows downwards).
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    static UvRect Flipped(bool flipX, bool flipY)
    {
        return {flipX ? 1.f : 0.f, flipY ? 1.f : 0.f, flipX ? 0.f : 1.f, flipY ? 0.f : 1.f};
    }
};

namespace PaintDetail {
// lround of a value in 0..255: halves away from zero. The sum is exact in double, so truncating
// it rounds as lround does, without the library call (every vertex of every frame comes here).
inline Uint8 Channel(float v)
{
    float x = Clamp01(v) * 255.0f;
    return x >= 0 ? Uint8(int(double(x) + 0.5)) : 0; // NaN: 0, as lround's result comes out here
}
} // namespace PaintDetail

// Inline: trails and lines convert a colour for every point of every frame.
inline SDL_Color ToSdlColor(Color c)
{
    using PaintDetail::Channel;
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

struct PaintStats {
    std::size_t triangles = 0;
    std::size_t batches = 0; // batches sent to SDL or the rasteriser
};

class Painter {
public:
    // With a `rasteriser`, batches are drawn by it, their texels found in `pixels`; a texture without
    // kept texels still goes through SDL.
    Painter(SDL_Renderer* renderer, ShapeTextures& shapes, ImageCache& images, TextCache& texts,
            Rasteriser* rasteriser = nullptr, const TexturePixels* pixels = nullptr);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Starts a frame seen through `view`; the stats restart.
    void Begin(const CameraView& view);
    // Sends the pending batch out. The renderer calls it at the end of the world and of the overlay;
    // whoever changes SDL's clip rectangle calls it first.
    void Flush();
    // Flush, and the picture complete: the rasteriser draws what it holds (it holds a frame's
    // batches so that it can skip what later opaque shapes cover). Before anything reads the target
    // or a texture drawn goes.
    void Finish();
    // Fills the whole target with `outside` and the content (screen) with `content`, both opaque.
    void Clear(SDL_Color outside, SDL_Color content);

    const CameraView& view() const { return _view; }
    float PixelsPerUnit() const { return _ppu; }
    // As the view maps them, in fewer steps.
    Vec2 ToScreen(Vec3 world) const
    {
        Vec2 v = ToScreenVector(world - _view.position);
        return {_view.screen.x * 0.5f + v.x, _view.screen.y * 0.5f + v.y};
    }
    Vec2 ToScreenVector(Vec3 world) const
    {
        // Rotating a finite vector by the identity adds zeros to it: an unturned camera's view is
        // taken as it is (a zero's sign aside, which no sum with the screen's centre or a corner keeps).
        const bool finite = std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z);
        Vec3 local = _unturnedView && finite ? world : _view.rotation.Inverse() * world;
        return {local.x * _ppu, local.y * _ppu};
    }
    Vec2 screenSize() const { return _view.screen; }

    // Triangles in screen pixels; `indices` index `vertices`, three per triangle. Null texture: plain colour.
    void Triangles(SDL_Texture* texture, std::span<const PaintVertex> vertices, std::span<const int> indices);
    // A textured quad given by the screen corners of the texture's top-left, top-right, bottom-right
    // and bottom-left.
    void Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color, UvRect uv = {});
    // A quad on an object's local plane: `local` is the rectangle in local units (x, y = its bottom left).
    void WorldQuad(SDL_Texture* texture, const Placement& placement, Rect local, Color color, UvRect uv = {});
    // An axis-aligned rectangle in screen pixels (x, y = its bottom left).
    void FillRect(Rect screen, Color color);

    ShapeTextures& shapeTextures() { return _shapes; }
    ImageCache& images() { return _images; }
    TextCache& texts() { return _texts; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Working space for drawers that build a mesh each time they draw: one for all of them, so
    // it stays warm in the cache (valid until the next drawer asks for it).
    PaintScratch& scratch() { return *_scratch; }
    const PaintStats& stats() const { return _stats; }

private:
    bool Rasterise();
    // The texels the rasteriser draws the batch's texture with (null: plain colour); false when the
    // texture kept none, so that SDL draws the batch.
    bool BatchTexels(const TexelImage*& texels);
    // SDL's clip rectangle in the rasteriser's pixels, as it is for the batch.
    const SDL_Rect& BatchClip();

    SDL_Renderer* _renderer;
    Rasteriser* _rasteriser;
    const TexturePixels* _pixels;
    ShapeTextures& _shapes;
    ImageCache& _images;
    TextCache& _texts;
    CameraView _view;
    float _ppu = 1;            // the view's pixels per unit
    bool _unturnedView = true; // the view's rotation is the identity
    SDL_Texture* _batchTexture = nullptr;
    // The texels of the last textured batch. Kept textures only go after a frame is finished, so
    // within one frame a texture keeps its texels; batches of one texture often alternate with
    // plain ones (a shot, its trail, the next shot).
    SDL_Texture* _texelsOf = nullptr;
    const TexelImage* _texels = nullptr;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    // Rectangles of the batch handed to the rasteriser as they came, without vertices.
    std::size_t _batchRects = 0;
    SDL_Rect _clip{};
    bool _clipKnown = false;
    // The last quad's colour, and what it is in SDL's bytes.
    Color _quadColor{0, 0, 0, 0};
    SDL_Color _quadSdlColor{0, 0, 0, 0};
    PaintStats _stats;
    std::unique_ptr<PaintScratch> _scratch;
};

} // namespace Engine
