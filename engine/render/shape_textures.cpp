#include "engine/render/shape_textures.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Textures unused for this many frames are dropped; checked every SweepEvery frames. Large ones
// (a circle growing across the screen makes a new one almost every frame, megabytes each) go as
// soon as a frame passes without them.
constexpr std::uint64_t KeepUnusedFrames = 600;
constexpr std::uint64_t SweepEvery = 60;
constexpr std::uint64_t KeepUnusedLargeFrames = 2;
constexpr int LargePixels = 256 * 256;
constexpr int ExactPixels = 128;

float Coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius)
{
    float qx = std::fabs(px) - (halfW - radius);
    float qy = std::fabs(py) - (halfH - radius);
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Point up: apex at the top middle, base along the bottom edge. Distance to the farthest edge line.
float TriangleDistance(float px, float py, float w, float h)
{
    auto edge = [&](float ax, float ay, float bx, float by) {
        float ex = bx - ax, ey = by - ay;
        float len = std::hypot(ex, ey);
        // Outward normal of a clockwise (screen y down) outline.
        return ((px - ax) * ey - (py - ay) * ex) / len;
    };
    float d1 = edge(w * 0.5f, 0, w, h);
    float d2 = edge(w, h, 0, h);
    float d3 = edge(0, h, w * 0.5f, 0);
    return std::max({d1, d2, d3});
}

} // namespace

int ShapeTextures::Bucket(float pixels)
{
    // Up to ExactPixels the texture has the size the rasteriser draws (whole pixels, truncated), so
    // its texels are copied one to one instead of sampled.
    if (!(pixels >= 1)) return 1; // also NaN
    if (pixels < float(ExactPixels + 1)) return int(pixels);
    // One size for everything larger: a shape sweeping the screen (the scene loader's circle)
    // makes one texture, not one per frame, and none of megabytes.
    if (pixels > 256) return 512;
    int n = int(std::ceil(pixels));
    return (n + 15) / 16 * 16;
}

SurfacePtr RasteriseShape(SpriteShape shape, int width, int height, int cornerRadius)
{
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    float w = float(width), h = float(height);
    float radius = std::clamp(float(cornerRadius), 0.0f, std::min(w, h) * 0.5f);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < width; ++x) {
            float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            float d = 0;
            switch (shape) {
            case SpriteShape::Square: d = -1; break;
            case SpriteShape::RoundedRect:
                d = RoundedRectDistance(cx - w * 0.5f, cy - h * 0.5f, w * 0.5f, h * 0.5f, radius);
                break;
            case SpriteShape::Circle: d = std::hypot(cx - w * 0.5f, cy - h * 0.5f) - std::min(w, h) * 0.5f; break;
            case SpriteShape::Triangle: d = TriangleDistance(cx, cy, w, h); break;
            }
            Uint8* p = row + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Uint8(std::lround(Coverage(d) * 255.0f));
        }
    }
    return surface;
}

namespace {

// Epochs are unique over every cache, so that a memo never matches a later cache at the same address.
std::uint64_t NextEpoch()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

ShapeTextures::ShapeTextures(SDL_Renderer* renderer, TexturePixels* keep)
    : _renderer(renderer), _keep(keep), _epoch(NextEpoch())
{
}

void ShapeTextures::Clear()
{
    _textures.clear();
    _largeCount = 0;
    _epoch = NextEpoch();
}

SDL_Texture* ShapeTextures::Get(SpriteShape shape, float width, float height, float cornerRadius)
{
    if (shape == SpriteShape::Square) return nullptr;
    return Find(shape, width, height, cornerRadius).texture.get();
}

SDL_Texture* ShapeTextures::Get(Memo& memo, SpriteShape shape, float width, float height, float cornerRadius)
{
    if (shape == SpriteShape::Square) return nullptr;
    if (memo._epoch == _epoch && memo._shape == shape && memo._width == width && memo._height == height &&
        memo._cornerRadius == cornerRadius) {
        memo._entry->lastUsed = _frame;
        return memo._entry->texture.get();
    }
    Entry& entry = Find(shape, width, height, cornerRadius);
    memo._epoch = _epoch;
    memo._entry = &entry;
    memo._shape = shape;
    memo._width = width;
    memo._height = height;
    memo._cornerRadius = cornerRadius;
    return entry.texture.get();
}

ShapeTextures::Entry& ShapeTextures::Find(SpriteShape shape, float width, float height, float cornerRadius)
{
    int w = Bucket(width), h = Bucket(height), r = 0;
    if (shape == SpriteShape::Circle) w = h = std::max(w, h); // stretched into an ellipse when drawn
    if (shape == SpriteShape::RoundedRect && cornerRadius > 0) r = std::min(Bucket(cornerRadius), std::min(w, h) / 2);
    std::uint64_t key = std::uint64_t(shape) << 48 | std::uint64_t(w) << 32 | std::uint64_t(h) << 16 | std::uint64_t(r);
    if (auto it = _textures.find(key); it != _textures.end()) {
        it->second.lastUsed = _frame;
        return it->second;
    }

    SurfacePtr surface = RasteriseShape(shape, w, h, r);
    KeptTexture texture = surface ? KeptTexture::Make(_renderer, *surface, _keep) : KeptTexture{};
    if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    _generated++;
    // A failed texture is remembered as null too, so it is not retried every frame.
    bool large = w * h > LargePixels;
    if (large) ++_largeCount;
    return _textures.emplace(key, Entry{std::move(texture), _frame, large}).first->second;
}

void ShapeTextures::EndFrame()
{
    ++_frame;
    bool sweepAll = _frame % SweepEvery == 0;
    if (!sweepAll && _largeCount == 0) return;
    const auto dropped = std::erase_if(_textures, [this, sweepAll](const auto& item) {
        const Entry& e = item.second;
        bool drop = _frame - e.lastUsed > (e.large ? KeepUnusedLargeFrames : KeepUnusedFrames);
        if (!drop || (!sweepAll && !e.large)) return false;
        if (e.large) --_largeCount;
        return true;
    });
    if (dropped > 0) _epoch = NextEpoch();
}

} // namespace Engine
