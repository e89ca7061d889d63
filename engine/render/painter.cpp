#include "engine/render/painter.h"

#include "engine/render/mesh_builder.h"
#include "engine/render/rasteriser.h"
#include "engine/render/texture_pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

// Flushing at this size keeps the batch in the cache; SDL splits nothing itself.
constexpr std::size_t MaxBatchVertices = 16384;

} // namespace

Painter::Painter(SDL_Renderer* renderer, ShapeTextures& shapes, ImageCache& images, TextCache& texts,
                 Rasteriser* rasteriser, const TexturePixels* pixels)
    : _renderer(renderer), _rasteriser(pixels ? rasteriser : nullptr), _pixels(pixels), _shapes(shapes),
      _images(images), _texts(texts), _scratch(std::make_unique<PaintScratch>())
{
    _ppu = _view.PixelsPerUnit();
    _vertices.reserve(MaxBatchVertices);
    _indices.reserve(MaxBatchVertices * 3 / 2);
}

Painter::~Painter() = default;

void Painter::Begin(const CameraView& view)
{
    _view = view;
    _ppu = view.PixelsPerUnit();
    _unturnedView = view.rotation == Quat::Identity();
    _stats = {};
    _vertices.clear();
    _indices.clear();
    _batchTexture = nullptr;
    _batchRects = 0;
    _clipKnown = false;
    _texelsOf = nullptr;
    _texels = nullptr;
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool Painter::BatchTexels(const TexelImage*& texels)
{
    texels = nullptr;
    if (!_batchTexture) return true;
    if (_batchTexture != _texelsOf) {
        const TexelImage* found = _pixels->Find(_batchTexture);
        if (!found) return false;
        _texelsOf = _batchTexture;
        _texels = found;
    }
    texels = _texels;
    return true;
}

const SDL_Rect& Painter::BatchClip()
{
    if (!_clipKnown) {
        _clip = {0, 0, _rasteriser->width(), _rasteriser->height()};
        if (SDL_RenderIsClipEnabled(_renderer)) SDL_RenderGetClipRect(_renderer, &_clip);
        _clipKnown = true;
    }
    return _clip;
}

bool Painter::Rasterise()
{
    const TexelImage* texels = nullptr;
    if (!BatchTexels(texels)) return false;
    _rasteriser->Hold(texels, _vertices, _indices, BatchClip());
    return true;
}

void Painter::Clear(SDL_Color outside, SDL_Color content)
{
    if (_rasteriser) {
        // The software target's content is all of it.
        _rasteriser->HoldClear(content);
        return;
    }
    SDL_SetRenderDrawColor(_renderer, outside.r, outside.g, outside.b, 255);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawColor(_renderer, content.r, content.g, content.b, 255);
    SDL_Rect all{0, 0, int(_view.screen.x), int(_view.screen.y)};
    SDL_RenderFillRect(_renderer, &all);
}

void Painter::Flush()
{
    if (!_indices.empty() || _batchRects > 0) {
        if (!_indices.empty() && (!_rasteriser || !Rasterise())) {
            // What the rasteriser holds goes first, under SDL's triangles.
            if (_rasteriser) _rasteriser->Finish();
            SDL_RenderGeometry(_renderer, _batchTexture, _vertices.data(), int(_vertices.size()), _indices.data(),
                               int(_indices.size()));
            // Drawn now, before the rasteriser writes over it; and the rows it kept are no longer
            // the last frame's.
            if (_rasteriser) {
                SDL_RenderFlush(_renderer);
                _rasteriser->ForgetKept();
            }
        }
        _stats.triangles += _indices.size() / 3 + 2 * _batchRects;
        _stats.batches++;
    }
    _vertices.clear();
    _indices.clear();
    _batchRects = 0;
    // Whoever changes SDL's clip flushes first.
    _clipKnown = false;
}

void Painter::Finish()
{
    Flush();
    if (_rasteriser) _rasteriser->Finish();
    _texelsOf = nullptr; // textures may go from here on
    _texels = nullptr;
}

void Painter::Triangles(SDL_Texture* texture, std::span<const PaintVertex> vertices, std::span<const int> indices)
{
    if (vertices.empty() || indices.size() < 3) return;
    if (texture != _batchTexture || _vertices.size() + vertices.size() > MaxBatchVertices) {
        Flush();
        _batchTexture = texture;
    }
    int base = int(_vertices.size());
    float height = _view.screen.y;
    for (const PaintVertex& v : vertices)
        _vertices.push_back(SDL_Vertex{{v.position.x, height - v.position.y}, v.color, {v.uv.x, v.uv.y}});
    auto valid = [&](int index) { return index >= 0 && std::size_t(index) < vertices.size(); };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
        for (std::size_t k = 0; k < 3; ++k) _indices.push_back(base + indices[i + k]);
    }
}

void Painter::Quad(SDL_Texture* texture, const std::array<Vec2, 4>& corners, Color color, UvRect uv)
{
    if (color.a <= 0) return;
    // Runs of quads share a colour (a volley of shots, a row of glyphs): converted once for them.
    if (std::memcmp(&color, &_quadColor, sizeof color) != 0) {
        _quadColor = color;
        _quadSdlColor = ToSdlColor(color);
    }
    const SDL_Color c = _quadSdlColor;
    // As Triangles does with these four corners, without its checks: most of a frame is quads.
    if (texture != _batchTexture || _vertices.size() + 4 > MaxBatchVertices) {
        Flush();
        _batchTexture = texture;
    }
    float height = _view.screen.y;
    auto corner = [&](Vec2 p, float u, float v) { return SDL_Vertex{{p.x, height - p.y}, c, {u, v}}; };
    const SDL_Vertex v[4] = {corner(corners[0], uv.u0, uv.v0), corner(corners[1], uv.u1, uv.v0),
                             corner(corners[2], uv.u1, uv.v1), corner(corners[3], uv.u0, uv.v1)};
    // The rasteriser would take an axis-aligned quad's triangles for the rectangle they are: it gets
    // the rectangle, after the batch's triangles so far.
    const TexelImage* texels = nullptr;
    RectQuad rect;
    if (_rasteriser && QuadAsRect(v[0], v[1], v[2], v[3], rect) && BatchTexels(texels)) {
        if (!_indices.empty()) {
            _rasteriser->Hold(texels, _vertices, _indices, BatchClip());
            _stats.triangles += _indices.size() / 3;
            _vertices.clear();
            _indices.clear();
        }
        _rasteriser->HoldRect(texels, rect, BatchClip());
        ++_batchRects;
        return;
    }
    int base = int(_vertices.size());
    _vertices.insert(_vertices.end(), v, v + 4);
    for (int i : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + i);
}

void Painter::WorldQuad(SDL_Texture* texture, const Placement& placement, Rect local, Color color, UvRect uv)
{
    // The view is affine, so the object's axes can be taken to the screen once.
    Vec2 origin = ToScreen(placement.position);
    // Most objects are unturned; rotating by the identity changes nothing.
    bool turned = !(placement.rotation == Quat::Identity());
    Vec3 axisX{placement.scale.x, 0, 0}, axisY{0, placement.scale.y, 0};
    Vec2 ax = ToScreenVector(turned ? placement.rotation * axisX : axisX);
    Vec2 ay = ToScreenVector(turned ? placement.rotation * axisY : axisY);
    auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    float left = local.x, right = local.x + local.width, bottom = local.y, top = local.y + local.height;
    Quad(texture, {at(left, top), at(right, top), at(right, bottom), at(left, bottom)}, color, uv);
}

void Painter::FillRect(Rect r, Color color)
{
    Quad(nullptr,
         {Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y}},
         color);
}

} // namespace Engine
