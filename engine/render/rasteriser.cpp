#include "engine/render/rasteriser.h"

#include "engine/render/raster_pixels.h"
#include "engine/render/raster_spans.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using namespace Raster;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Two triangles that together are an axis-aligned rectangle of one colour, its texture unturned.
struct RectQuad {
    float left, top, right, bottom; // pixels
    float uLeft, vTop, uRight, vBottom;
    SDL_Color color;
};

bool AsRect(std::span<const SDL_Vertex> v, const int* t0, const int* t1, RectQuad& out)
{
    // The second triangle shares a diagonal of the first: two indices, and brings the fourth corner.
    int shared = 0, fresh = -1;
    for (int k = 0; k < 3; ++k) {
        bool found = t1[k] == t0[0] || t1[k] == t0[1] || t1[k] == t0[2];
        if (found) ++shared;
        else fresh = t1[k];
    }
    if (shared != 2 || fresh < 0) return false;
    const std::array<const SDL_Vertex*, 4> q{&v[std::size_t(t0[0])], &v[std::size_t(t0[1])], &v[std::size_t(t0[2])],
                                             &v[std::size_t(fresh)]};
    const SDL_Color& color = q[0]->color;
    float left = q[0]->position.x, right = left, top = q[0]->position.y, bottom = top;
    for (const SDL_Vertex* p : q) {
        if (!SameColor(p->color, color)) return false;
        left = std::min(left, p->position.x);
        right = std::max(right, p->position.x);
        top = std::min(top, p->position.y);
        bottom = std::max(bottom, p->position.y);
    }
    if (!(left < right) || !(top < bottom)) return false;
    int corners = 0;
    float uLeft = 0, uRight = 0, vTop = 0, vBottom = 0;
    for (const SDL_Vertex* p : q) {
        bool isLeft = p->position.x == left, isTop = p->position.y == top;
        if (!isLeft && p->position.x != right) return false;
        if (!isTop && p->position.y != bottom) return false;
        corners |= 1 << (int(isLeft) * 2 + int(isTop));
        (isLeft ? uLeft : uRight) = p->tex_coord.x;
        (isTop ? vTop : vBottom) = p->tex_coord.y;
    }
    if (corners != 0xF) return false;
    // The texture must follow the axes: equal u down each side, equal v along each edge.
    for (const SDL_Vertex* p : q) {
        bool isLeft = p->position.x == left, isTop = p->position.y == top;
        if (p->tex_coord.x != (isLeft ? uLeft : uRight) || p->tex_coord.y != (isTop ? vTop : vBottom)) return false;
    }
    // The shared pair must be a diagonal, or the triangles overlap.
    int s0 = -1, s1 = -1;
    for (int k = 0; k < 3; ++k)
        if (t1[k] != fresh) (s0 < 0 ? s0 : s1) = t1[k];
    const SDL_Vertex &d0 = v[std::size_t(s0)], &d1 = v[std::size_t(s1)];
    if (d0.position.x == d1.position.x || d0.position.y == d1.position.y) return false;
    out = {left, top, right, bottom, uLeft, vTop, uRight, vBottom, color};
    return true;
}

// Texel index stepping along one axis: nearest to each pixel centre, in 16.16 fixed point.
struct Stepper {
    int first = 0;        // texel of the first texel column/row of the source part
    int count = 1;        // texels in the source part
    bool flipped = false;
    std::int64_t start = 0, step = 0;

    Stepper(float uFrom, float uTo, int size, int pixels)
    {
        flipped = uFrom > uTo;
        float lo = std::min(uFrom, uTo), hi = std::max(uFrom, uTo);
        first = std::clamp(Truncate(lo * float(size)), 0, size - 1);
        count = std::clamp(Truncate((hi - lo) * float(size)), 1, size - first);
        step = (std::int64_t(count) << 16) / pixels;
        start = step / 2;
    }
    // The texel for pixel `i` of the rectangle.
    int At(int i) const { return Texel(start + std::int64_t(i) * step); }
    // The texels of pixels from, from + 1, ... into `out[0..n)`, by additions.
    void Fill(int from, int n, int* out) const
    {
        std::int64_t at = start + std::int64_t(from) * step;
        for (int i = 0; i < n; ++i, at += step) out[i] = Texel(at);
    }

private:
    int Texel(std::int64_t at) const
    {
        int k = std::min(int(at >> 16), count - 1);
        return flipped ? first + count - 1 - k : first + k;
    }
};

// firsts[t]: the first of the `n` pixels whose texel column is at or past t (columns rising), or,
// for falling columns (`flipped`), the first whose column is before t; for t in 0..width.
void FirstPixels(const int* columns, int n, bool flipped, int width, std::vector<int>& firsts)
{
    firsts.resize(std::size_t(width) + 1);
    int i = 0;
    if (flipped) {
        for (int t = width; t >= 0; --t) {
            while (i < n && columns[i] >= t) ++i;
            firsts[std::size_t(t)] = i;
        }
        return;
    }
    for (int t = 0; t <= width; ++t) {
        while (i < n && columns[i] < t) ++i;
        firsts[std::size_t(t)] = i;
    }
}

void DrawRect(const Canvas& canvas, const TexelImage* texture, const RectQuad& r)
{
    int x = Truncate(r.left), y = Truncate(r.top);
    int w = Truncate(r.right - r.left), h = Truncate(r.bottom - r.top);
    if (w <= 0 || h <= 0) return;
    int cx0 = std::max(x, canvas.x0), cx1 = int(std::min<std::int64_t>(std::int64_t(x) + w, canvas.x1));
    int cy0 = std::max(y, canvas.y0), cy1 = int(std::min<std::int64_t>(std::int64_t(y) + h, canvas.y1));
    if (cx0 >= cx1 || cy0 >= cy1) return;
    Uint32 color = ToArgb(r.color);
    if (!texture) {
        for (int py = cy0; py < cy1; ++py) ColorSpan(canvas.Row(py) + cx0, cx1 - cx0, color, color >> 24);
        return;
    }
    if ((color >> 24) == 0) return;

    Stepper us(r.uLeft, r.uRight, texture->width, w), vs(r.vTop, r.vBottom, texture->height, h);
    // Texel columns once per rectangle; rows below reuse them.
    // One texel per pixel, left to right, from texel c0 on; otherwise each pixel's texel column.
    bool contiguous = !us.flipped && us.step == (1 << 16);
    int c0 = us.At(cx0 - x);
    thread_local std::vector<int> columnStore;
    int* columns = nullptr;
    if (!contiguous) {
        columnStore.resize(std::size_t(cx1 - cx0));
        columns = columnStore.data();
        us.Fill(cx0 - x, cx1 - cx0, columns);
    }
    int n = cx1 - cx0;
    unsigned ca = color >> 24;

    if (texture->alphaOnly) {
        bool hasPieces = texture->rowStart.size() == std::size_t(texture->height) + 1;
        const Uint32 opaque = color | 0xFF000000u;
        const std::uint64_t spread = Spread(opaque);
        // Edges this short skip the spans' set-up, which costs more than their pixels.
        constexpr int EdgePixels = 3;
        thread_local std::vector<int> firstStore;
        if (hasPieces && !contiguous) FirstPixels(columns, n, us.flipped, texture->width, firstStore);
        const int* first = firstStore.data();
        // The pixels whose texels lie in [from, to).
        auto pixels = [&](int from, int to) {
            if (contiguous) return std::pair{std::clamp(from - c0, 0, n), std::clamp(to - c0, 0, n)};
            return us.flipped ? std::pair{first[to], first[from]} : std::pair{first[from], first[to]};
        };
        for (int py = cy0; py < cy1; ++py) {
            int row = vs.At(py - y);
            const std::uint8_t* texels = texture->alpha.data() + std::size_t(row) * std::size_t(texture->width);
            Uint32* out = canvas.Row(py) + cx0;
            auto mask = [&](int from, int to) {
                if (contiguous) MaskSpan(out + from, to - from, texels + c0 + from, color, ca);
                else MaskSpan(out + from, to - from, texels, columns + from, color, ca);
            };
            if (!hasPieces) {
                mask(0, n);
                continue;
            }
            // Transparent texels leave the picture alone and opaque ones are plain colour: only
            // the rest need their mask values.
            const TexelPiece* piece = texture->pieces.data() + texture->rowStart[std::size_t(row)];
            const TexelPiece* last = texture->pieces.data() + texture->rowStart[std::size_t(row) + 1];
            for (; piece != last; ++piece) {
                auto [p0, p1] = pixels(piece->begin, piece->end);
                if (p0 >= p1) continue;
                if (piece->solid && ca == 255) std::fill(out + p0, out + p1, opaque);
                else if (piece->solid) ColorSpan(out + p0, p1 - p0, color, ca);
                else if (contiguous && p1 - p0 <= EdgePixels) MaskPixels(out + p0, p1 - p0, texels + c0 + p0, opaque, spread, ca);
                else mask(p0, p1);
            }
        }
        return;
    }
    bool white = (color | 0xFF000000u) == 0xFFFFFFFFu;
    for (int py = cy0; py < cy1; ++py) {
        const Uint32* texels = texture->argb.data() + std::size_t(vs.At(py - y)) * std::size_t(texture->width);
        Uint32* out = canvas.Row(py) + cx0;
        if (contiguous && white && ca == 255) {
            PixelSpan(out, n, texels + c0);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            Uint32 t = texels[contiguous ? c0 + i : columns[i]];
            if ((t >> 24) == 0) continue;
            Put(out + i, white && ca == 255 ? t : Modulate(t, color));
        }
    }
}

} // namespace

Rasteriser::Rasteriser(SDL_Surface& target) : _target(target) {}

void Rasteriser::Clear(SDL_Color color)
{
    Uint32 argb = ToArgb(color) | 0xFF000000u;
    for (int y = 0; y < _target.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_target.pixels) + std::ptrdiff_t(y) * _target.pitch);
        std::fill(row, row + _target.w, argb);
    }
}

void Rasteriser::Draw(const TexelImage* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const SDL_Rect& clip)
{
    Canvas canvas;
    canvas.pixels = static_cast<Uint32*>(_target.pixels);
    canvas.stride = _target.pitch / 4;
    canvas.x0 = std::max(clip.x, 0);
    canvas.y0 = std::max(clip.y, 0);
    canvas.x1 = std::min(clip.x + clip.w, _target.w);
    canvas.y1 = std::min(clip.y + clip.h, _target.h);
    if (canvas.x0 >= canvas.x1 || canvas.y0 >= canvas.y1) return;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;

    auto valid = [&](const int* t) {
        for (int k = 0; k < 3; ++k)
            if (t[k] < 0 || std::size_t(t[k]) >= vertices.size()) return false;
        return true;
    };
    std::size_t count = indices.size() / 3 * 3;
    for (std::size_t i = 0; i < count; i += 3) {
        const int* t0 = indices.data() + i;
        if (!valid(t0)) continue;
        RectQuad rect;
        if (i + 5 < count && valid(t0 + 3) && AsRect(vertices, t0, t0 + 3, rect)) {
            DrawRect(canvas, texture, rect);
            i += 3;
            continue;
        }
        DrawTriangle(canvas, texture, vertices[std::size_t(t0[0])], vertices[std::size_t(t0[1])],
                     vertices[std::size_t(t0[2])]);
    }
}

} // namespace Engine
