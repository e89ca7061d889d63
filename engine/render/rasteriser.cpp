#include "engine/render/rasteriser.h"

#include "engine/render/raster_cover.h"
#include "engine/render/raster_pixels.h"
#include "engine/render/raster_reuse.h"
#include "engine/render/raster_spans.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using namespace Raster;

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

bool QuadAsRect(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, const SDL_Vertex& d, RectQuad& out)
{
    if (!(a.position.y == b.position.y && b.position.x == c.position.x && c.position.y == d.position.y &&
          d.position.x == a.position.x && a.position.x != b.position.x && a.position.y != d.position.y))
        return false;
    if (!(a.tex_coord.y == b.tex_coord.y && b.tex_coord.x == c.tex_coord.x && c.tex_coord.y == d.tex_coord.y &&
          d.tex_coord.x == a.tex_coord.x))
        return false;
    if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color) || !SameColor(a.color, d.color)) return false;
    const bool aLeft = a.position.x < b.position.x, aTop = a.position.y < d.position.y;
    out = {aLeft ? a.position.x : b.position.x,
           aTop ? a.position.y : d.position.y,
           aLeft ? b.position.x : a.position.x,
           aTop ? d.position.y : a.position.y,
           aLeft ? a.tex_coord.x : b.tex_coord.x,
           aTop ? a.tex_coord.y : d.tex_coord.y,
           aLeft ? b.tex_coord.x : a.tex_coord.x,
           aTop ? d.tex_coord.y : a.tex_coord.y,
           a.color};
    return true;
}

namespace {

// The painter's way of making a rectangle: corners 0, 1, 2 and 0, 2, 3 in order around it, the
// first edge along x, or along y for a quad turned a quarter. The same answer as the general test
// below, in a few comparisons.
bool AsPainterRect(std::span<const SDL_Vertex> v, const int* t0, const int* t1, RectQuad& out)
{
    const SDL_Vertex &a = v[std::size_t(t0[0])], &b = v[std::size_t(t0[1])], &c = v[std::size_t(t0[2])],
                     &d = v[std::size_t(t1[2])];
    return QuadAsRect(a, b, c, d, out) || QuadAsRect(b, c, d, a, out);
}

bool PainterOrder(const int* t0, const int* t1)
{
    return t1[0] == t0[0] && t1[1] == t0[2] && t1[2] != t0[0] && t1[2] != t0[1] && t1[2] != t0[2];
}

// Any other pair. Out of line: most pairs that come here are no rectangle, and the painter's
// quads should not pay for its registers.
[[gnu::noinline]] bool AsAnyRect(std::span<const SDL_Vertex> v, const int* t0, const int* t1, RectQuad& out)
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

// Whether triangles t0 and t1 make one axis-aligned rectangle, textured along its axes: `out`.
inline bool AsRect(std::span<const SDL_Vertex> v, const int* t0, const int* t1, RectQuad& out)
{
    return PainterOrder(t0, t1) ? AsPainterRect(v, t0, t1, out) : AsAnyRect(v, t0, t1, out);
}

// Texel index stepping along one axis: nearest to each pixel centre, in 16.16 fixed point.
struct Stepper {
    int first = 0; // texel of the first texel column/row of the source part
    int count = 1; // texels in the source part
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
    // The texel for pixel `i` of the rectangle; one texel a pixel (i below `pixels`) needs no product.
    int At(int i) const { return exact() ? first + i : Texel(start + std::int64_t(i) * step); }
    bool exact() const { return !flipped && step == (1 << 16); }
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

// The rectangle's whole pixels, as SDL truncates them, and the part of them inside the canvas.
struct RectPixels {
    int x = 0, y = 0, w = 0, h = 0;
    int cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    bool Empty() const { return cx0 >= cx1 || cy0 >= cy1; }
};

// Inlined: each held rectangle asks three times (held, covering, drawn).
[[gnu::always_inline]] inline RectPixels PixelsOf(const Canvas& canvas, const RectQuad& r)
{
    RectPixels p;
    p.x = Truncate(r.left), p.y = Truncate(r.top);
    p.w = Truncate(r.right - r.left), p.h = Truncate(r.bottom - r.top);
    if (p.w <= 0 || p.h <= 0) return {};
    p.cx0 = std::max(p.x, canvas.x0), p.cx1 = int(std::min<std::int64_t>(std::int64_t(p.x) + p.w, canvas.x1));
    p.cy0 = std::max(p.y, canvas.y0), p.cy1 = int(std::min<std::int64_t>(std::int64_t(p.y) + p.h, canvas.y1));
    return p;
}

// Edges this short skip the spans' set-up, which costs more than their pixels.
constexpr int EdgePixels = 7;

// The rows [cy0, cy1) of a white texture's pieces drawn one texel a pixel, texel column c0 + i under
// pixel cx0 + i for i in [0, n): the shapes at their own size, most of what a frame draws. `Whole`:
// c0 is 0 and n the texture's width, so that no piece needs cutting to the pixels.
template <bool Whole, bool Opaque>
void DrawExactPieces(const Canvas& canvas, const TexelImage& texture, const Stepper& vs, int y, int cy0, int cy1,
                     int cx0, int c0, int n, Uint32 color, const Visible* seen)
{
    const unsigned ca = Opaque ? 255u : color >> 24;
    const Uint32 opaque = color | 0xFF000000u;
    const std::uint64_t spread = Spread(opaque);
    // Edges may blend a block of eight pixels from their first, within the target's row.
    const int edgeRoom = canvas.stride - cx0 - 8;
    // Held in locals: stores to the pixels could otherwise be taken to change them every row.
    const std::uint8_t* const alpha = texture.alpha.data() + c0;
    const std::size_t texelRow = std::size_t(texture.width);
    const TexelPiece* const pieces = texture.pieces.data();
    const int* const rowStart = texture.rowStart.data();
    Uint32* const target = canvas.pixels + cx0;
    const std::ptrdiff_t stride = canvas.stride;
    for (int py = cy0; py < cy1; ++py) {
        if (Hidden(seen, py)) continue;
        const int row = vs.At(py - y);
        const std::uint8_t* const texels = alpha + std::size_t(row) * texelRow;
        Uint32* const out = target + std::ptrdiff_t(py) * stride;
        const TexelPiece* const last = pieces + rowStart[row + 1];
        for (const TexelPiece* piece = pieces + rowStart[row]; piece != last; ++piece) {
            int p0 = piece->begin - c0, p1 = piece->end - c0;
            if constexpr (!Whole) {
                p0 = std::max(p0, 0), p1 = std::min(p1, n);
                if (p0 >= p1) continue;
            }
            const int m = p1 - p0;
            // Transparent texels leave the picture alone and opaque ones are plain colour: only the
            // rest need their mask values.
            if (piece->solid) {
                if (Opaque) FillSpan(out + p0, m, opaque);
                else ColorSpan(out + p0, m, color, ca);
            } else if (m > EdgePixels) {
                MaskSpan(out + p0, m, texels + p0, color, ca);
            } else if (p0 <= edgeRoom) {
                MaskEdge(out + p0, m, texels + p0, color, ca);
            } else {
                MaskPixels(out + p0, m, texels + p0, opaque, spread, ca);
            }
        }
    }
}

void DrawRect(const Canvas& canvas, const TexelImage* texture, const RectQuad& r, const Visible* seen)
{
    const RectPixels p = PixelsOf(canvas, r);
    if (p.Empty()) return;
    const int x = p.x, y = p.y, w = p.w, h = p.h, cx0 = p.cx0, cx1 = p.cx1, cy0 = p.cy0, cy1 = p.cy1;
    Uint32 color = ToPixel(r.color, canvas.redLow);
    if (!texture) {
        for (int py = cy0; py < cy1; ++py)
            if (!Hidden(seen, py)) ColorSpan(canvas.Row(py) + cx0, cx1 - cx0, color, color >> 24);
        return;
    }
    if ((color >> 24) == 0) return;

    Stepper us(r.uLeft, r.uRight, texture->width, w), vs(r.vTop, r.vBottom, texture->height, h);
    // Texel columns once per rectangle; rows below reuse them.
    // One texel per pixel, left to right, from texel c0 on; otherwise each pixel's texel column.
    bool contiguous = us.exact();
    int c0 = us.At(cx0 - x);
    if (contiguous && texture->alphaOnly && texture->rowStart.size() == std::size_t(texture->height) + 1) {
        // Their own copies for the usual cases, each with its loop state in registers.
        const bool whole = c0 == 0 && cx1 - cx0 == texture->width, opaque = (color >> 24) == 255;
        if (whole && opaque)
            DrawExactPieces<true, true>(canvas, *texture, vs, y, cy0, cy1, cx0, c0, cx1 - cx0, color, seen);
        else if (whole)
            DrawExactPieces<true, false>(canvas, *texture, vs, y, cy0, cy1, cx0, c0, cx1 - cx0, color, seen);
        else DrawExactPieces<false, false>(canvas, *texture, vs, y, cy0, cy1, cx0, c0, cx1 - cx0, color, seen);
        return;
    }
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
        thread_local std::vector<int> firstStore;
        if (hasPieces && !contiguous) FirstPixels(columns, n, us.flipped, texture->width, firstStore);
        const int* first = firstStore.data();
        // Every texel of a row under a pixel of it, the usual case: a piece's texels are its pixels.
        const bool whole = contiguous && c0 == 0 && n == texture->width;
        // Edges may blend a block of eight pixels from their first, within the target's row.
        const int edgeRoom = canvas.stride - cx0 - 8;
        // The pixels whose texels lie in [from, to).
        auto pixels = [&](int from, int to) {
            if (whole) return std::pair{from, to};
            if (contiguous) return std::pair{std::clamp(from - c0, 0, n), std::clamp(to - c0, 0, n)};
            return us.flipped ? std::pair{first[to], first[from]} : std::pair{first[from], first[to]};
        };
        // Held in locals: stores to the pixels could otherwise be taken to change them every row.
        const std::uint8_t* const alpha = texture->alpha.data();
        const std::size_t texelRow = std::size_t(texture->width);
        const TexelPiece* const pieces = texture->pieces.data();
        const int* const rowStart = texture->rowStart.data();
        Uint32* const target = canvas.pixels;
        const std::ptrdiff_t stride = canvas.stride;
        for (int py = cy0; py < cy1; ++py) {
            if (Hidden(seen, py)) continue;
            int row = vs.At(py - y);
            const std::uint8_t* texels = alpha + std::size_t(row) * texelRow;
            Uint32* out = target + std::ptrdiff_t(py) * stride + cx0;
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
            const TexelPiece* piece = pieces + rowStart[row];
            const TexelPiece* last = pieces + rowStart[row + 1];
            for (; piece != last; ++piece) {
                auto [p0, p1] = pixels(piece->begin, piece->end);
                if (p0 >= p1) continue;
                if (piece->solid && ca == 255) FillSpan(out + p0, p1 - p0, opaque);
                else if (piece->solid) ColorSpan(out + p0, p1 - p0, color, ca);
                else if (contiguous && p1 - p0 <= EdgePixels && p0 <= edgeRoom)
                    MaskEdge(out + p0, p1 - p0, texels + c0 + p0, color, ca);
                else if (contiguous && p1 - p0 <= EdgePixels)
                    MaskPixels(out + p0, p1 - p0, texels + c0 + p0, opaque, spread, ca);
                else mask(p0, p1);
            }
        }
        return;
    }
    bool white = (color | 0xFF000000u) == 0xFFFFFFFFu;
    for (int py = cy0; py < cy1; ++py) {
        if (Hidden(seen, py)) continue;
        const Uint32* texels = texture->texels.data() + std::size_t(vs.At(py - y)) * std::size_t(texture->width);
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

// Marks the bands that the rectangle paints opaque from side to side of a run of columns: plain
// opaque colour, or the solid texels of a white texture under an opaque colour, one texel a pixel.
void CoverRect(const Canvas& canvas, const TexelImage* texture, const RectQuad& r, CoverMap& cover)
{
    if (r.color.a != 255) return;
    const RectPixels p = PixelsOf(canvas, r);
    if (p.Empty()) return;
    const int firstBand = CoverMap::BandOf(p.cy0 + CoverMap::BandRows - 1), endBand = cover.EndBand(p.cy1);
    if (!texture) {
        for (int band = firstBand; band < endBand; ++band) cover.Cover(band, p.cx0, p.cx1);
        return;
    }
    if (!texture->alphaOnly || texture->rowStart.size() != std::size_t(texture->height) + 1) return;
    Stepper us(r.uLeft, r.uRight, texture->width, p.w), vs(r.vTop, r.vBottom, texture->height, p.h);
    if (us.flipped || us.step != (1 << 16)) return;
    // Texel column c0 + i lies under pixel cx0 + i.
    const int c0 = us.At(p.cx0 - p.x), n = p.cx1 - p.cx0;
    const bool whole = c0 == 0 && n == texture->width && texture->widest.size() == std::size_t(texture->height);
    for (int band = firstBand; band < endBand; ++band) {
        int from = 0, to = n; // the columns solid in every row of the band so far
        const int end = std::min((band + 1) * CoverMap::BandRows, p.cy1);
        for (int py = band * CoverMap::BandRows; py < end && from < to; ++py) {
            int row = vs.At(py - p.y);
            if (whole) {
                const TexelPiece& widest = texture->widest[std::size_t(row)];
                from = std::max(from, widest.begin);
                to = std::min(to, widest.end);
                continue;
            }
            const TexelPiece* piece = texture->pieces.data() + texture->rowStart[std::size_t(row)];
            const TexelPiece* last = texture->pieces.data() + texture->rowStart[std::size_t(row) + 1];
            // The row's widest solid piece.
            int best0 = 0, best1 = 0;
            for (; piece != last; ++piece) {
                if (!piece->solid) continue;
                int a = std::clamp(piece->begin - c0, 0, n), b = std::clamp(piece->end - c0, 0, n);
                if (b - a > best1 - best0) best0 = a, best1 = b;
            }
            from = std::max(from, best0);
            to = std::min(to, best1);
        }
        if (from < to) cover.Cover(band, p.cx0 + from, p.cx0 + to);
    }
}

// The batch's shapes in order: rect(quad) for a pair of triangles forming a rectangle as AsRect
// takes it, triangle(i) otherwise (its three indices at indices[i]).
template <typename OnRect, typename OnTriangle>
void ForEachShape(std::span<const SDL_Vertex> vertices, std::span<const int> indices, OnRect&& rect,
                  OnTriangle&& triangle)
{
    // One comparison an index: a negative one, taken unsigned, is past any batch's vertices.
    const std::size_t limit = std::min(vertices.size(), std::size_t(1) << 31);
    auto valid = [&](const int* t) {
        return std::size_t(std::uint32_t(t[0])) < limit && std::size_t(std::uint32_t(t[1])) < limit &&
               std::size_t(std::uint32_t(t[2])) < limit;
    };
    const std::size_t count = indices.size() / 3 * 3;
    // Each triangle's indices checked once, though it is looked at as the second of a pair first.
    bool ok = count >= 3 && valid(indices.data());
    for (std::size_t i = 0; i < count; i += 3) {
        const int* t0 = indices.data() + i;
        const bool nextOk = i + 3 < count && valid(t0 + 3);
        if (ok) {
            RectQuad quad;
            if (nextOk && AsRect(vertices, t0, t0 + 3, quad)) {
                rect(quad);
                i += 3;
                ok = i + 3 < count && valid(t0 + 6);
                continue;
            }
            triangle(t0);
        }
        ok = nextOk;
    }
}

Canvas CanvasOf(SDL_Surface& target, const SDL_Rect& clip)
{
    Canvas canvas;
    canvas.pixels = static_cast<Uint32*>(target.pixels);
    canvas.stride = target.pitch / 4;
    canvas.x0 = std::max(clip.x, 0);
    canvas.y0 = std::max(clip.y, 0);
    canvas.x1 = std::min(clip.x + clip.w, target.w);
    canvas.y1 = std::min(clip.y + clip.h, target.h);
    canvas.redLow = RedLow(target);
    return canvas;
}

// One held shape: a rectangle, a triangle or a clear, with what later opaque shapes leave of it.
struct HeldShape {
    enum Kind : std::uint8_t { Rect, Triangle, Fill } kind = Rect;
    int canvas = 0; // into the held canvases
    const TexelImage* texture = nullptr;
    RectQuad rect{};                    // Rect; Fill: its colour; Triangle: what KeyOf reads
    int corners = 0;                    // Triangle: its three vertices' first in the held ones
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the pixels it may touch
    int seen = 0;                       // AllSeen, NoneSeen, or where its bands' starts begin
};

constexpr int AllSeen = -1, NoneSeen = -2;

std::uint32_t BitsOf(float v) { return std::bit_cast<std::uint32_t>(v); }

// Equal for equal shapes, and seldom for others: where it is, which texels, which colour.
std::uint64_t KeyOf(const HeldShape& s, std::uint64_t generation)
{
    std::uint64_t k = std::uint64_t(std::uint32_t(s.x0) | std::uint32_t(s.y0) << 16) << 32 |
                      (std::uint32_t(s.x1) | std::uint32_t(s.y1) << 16);
    k ^= (reinterpret_cast<std::uintptr_t>(s.texture) + generation) * 0xFF51AFD7ED558CCDull;
    std::uint32_t colour;
    std::memcpy(&colour, &s.rect.color, sizeof colour);
    const std::uint64_t at = BitsOf(s.rect.left) ^ std::uint64_t(BitsOf(s.rect.top)) << 32;
    return (k ^ (std::uint64_t(colour) << 8 | s.kind)) * 0xC4CEB9FE1A85EC53ull ^ at;
}

} // namespace

struct Rasteriser::Held {
    std::vector<Canvas> canvases;
    SDL_Rect lastClip{};
    int clipCanvas = -1, clipWidth = 0, clipHeight = 0; // lastClip's canvas, on a target of that size
    std::vector<SDL_Vertex> vertices;                   // the triangles' own, three each
    std::vector<HeldShape> shapes;
    CoverMap cover;
    std::vector<std::uint8_t> covered; // the bands of the shapes partly covered, each from its first
    std::size_t coveredEnd = 0;        // of those in `covered`
    std::vector<Run> runs;             // the clear's, a band at a time
    std::size_t hidden = 0;
    // The last frame's, for the bands that may stay as it drew them; and the texels' generations
    // (the texel images themselves may have gone since).
    std::vector<Canvas> lastCanvases;
    std::vector<SDL_Vertex> lastVertices;
    std::vector<HeldShape> lastShapes;
    std::vector<std::uint64_t> generations, lastGenerations;
    KeptBands kept;
    // The target the kept bands are in.
    const void* keptPixels = nullptr;
    int keptWidth = 0, keptHeight = 0, keptPitch = 0;

    // The index of `canvas` among the held ones, added when new (batches mostly share one).
    int CanvasIndex(const Canvas& canvas)
    {
        auto same = [&](const Canvas& c) {
            return c.x0 == canvas.x0 && c.y0 == canvas.y0 && c.x1 == canvas.x1 && c.y1 == canvas.y1;
        };
        if (canvases.empty() || !same(canvases.back())) canvases.push_back(canvas);
        return int(canvases.size()) - 1;
    }

    // The held canvas of `clip` on `target`, or -1 when it leaves no pixel. Runs of rectangles
    // share a clip: it is looked at once for them.
    int ClipIndex(SDL_Surface& target, const SDL_Rect& clip)
    {
        if (clipCanvas >= 0 && std::memcmp(&clip, &lastClip, sizeof clip) == 0 && target.w == clipWidth &&
            target.h == clipHeight)
            return clipCanvas;
        const Canvas canvas = CanvasOf(target, clip);
        if (canvas.x0 >= canvas.x1 || canvas.y0 >= canvas.y1) return -1;
        clipCanvas = CanvasIndex(canvas);
        lastClip = clip;
        clipWidth = target.w, clipHeight = target.h;
        return clipCanvas;
    }

    // Whether this frame's shape `now` draws exactly what the last frame's `last` drew: everything
    // that decides its pixels is equal, bit for bit.
    bool SameShape(int now, int last) const
    {
        const HeldShape &a = shapes[std::size_t(now)], &b = lastShapes[std::size_t(last)];
        if (a.kind != b.kind || a.texture != b.texture ||
            generations[std::size_t(now)] != lastGenerations[std::size_t(last)])
            return false;
        const Canvas &ca = canvases[std::size_t(a.canvas)], &cb = lastCanvases[std::size_t(b.canvas)];
        if (ca.x0 != cb.x0 || ca.y0 != cb.y0 || ca.x1 != cb.x1 || ca.y1 != cb.y1) return false;
        if (a.x0 != b.x0 || a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1) return false;
        switch (a.kind) {
        case HeldShape::Rect: return std::memcmp(&a.rect, &b.rect, sizeof a.rect) == 0;
        case HeldShape::Triangle:
            return std::memcmp(vertices.data() + a.corners, lastVertices.data() + b.corners, 3 * sizeof(SDL_Vertex)) ==
                   0;
        case HeldShape::Fill: return SameColor(a.rect.color, b.rect.color);
        }
        return false;
    }

    // A rectangle drawn onto held canvas `canvasIndex` (`canvas`), unless it touches no pixel.
    void AddRect(int canvasIndex, const Canvas& canvas, const TexelImage* texture, const RectQuad& quad)
    {
        const RectPixels p = PixelsOf(canvas, quad);
        if (p.Empty()) return;
        HeldShape& s = shapes.emplace_back();
        s.kind = HeldShape::Rect;
        s.canvas = canvasIndex;
        s.texture = texture;
        s.rect = quad;
        s.x0 = p.cx0, s.y0 = p.cy0, s.x1 = p.cx1, s.y1 = p.cy1;
    }

    // Whether each band of box [x0, x1) x [y0, y1) (not empty) is covered now, or kept.
    int Look(int x0, int y0, int x1, int y1)
    {
        const int first = CoverMap::BandOf(y0), last = CoverMap::BandOf(y1 - 1), n = last - first + 1;
        const std::size_t at = coveredEnd;
        if (covered.size() < at + std::size_t(n)) covered.resize(std::max(2 * covered.size(), at + std::size_t(n)));
        const int c = cover.CoveredBands(first, last, x0, x1, kept.clean(), covered.data() + at);
        if (c == 0) return AllSeen;
        if (c == n) return NoneSeen;
        coveredEnd += std::size_t(n);
        return int(at);
    }
};

Rasteriser::Rasteriser(SDL_Surface& target) : _target(target) {}

Rasteriser::~Rasteriser() = default;

void Rasteriser::Clear(SDL_Color color)
{
    ForgetKept();
    Uint32 pixel = ToPixel(color, RedLow(_target)) | 0xFF000000u;
    for (int y = 0; y < _target.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_target.pixels) + std::ptrdiff_t(y) * _target.pitch);
        FillSpan(row, _target.w, pixel);
    }
}

void Rasteriser::Draw(const TexelImage* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const SDL_Rect& clip)
{
    ForgetKept();
    const Canvas canvas = CanvasOf(_target, clip);
    if (canvas.x0 >= canvas.x1 || canvas.y0 >= canvas.y1) return;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    ForEachShape(
        vertices, indices, [&](const RectQuad& quad) { DrawRect(canvas, texture, quad, nullptr); },
        [&](const int* t) {
            DrawTriangle(canvas, texture, vertices[std::size_t(t[0])], vertices[std::size_t(t[1])],
                         vertices[std::size_t(t[2])], nullptr);
        });
}

bool Rasteriser::holding() const { return _held && !_held->shapes.empty(); }

std::size_t Rasteriser::lastHidden() const { return _held ? _held->hidden : 0; }

std::size_t Rasteriser::lastKept() const { return _held ? _held->kept.cleanBands() : 0; }

void Rasteriser::ForgetKept()
{
    if (_held) _held->kept.Forget();
}

void Rasteriser::HoldClear(SDL_Color color)
{
    if (!_held) _held = std::make_unique<Held>();
    HeldShape fill{};
    fill.kind = HeldShape::Fill;
    fill.canvas = _held->CanvasIndex(CanvasOf(_target, {0, 0, _target.w, _target.h}));
    fill.rect.color = color;
    fill.x1 = _target.w;
    fill.y1 = _target.h;
    _held->shapes.push_back(fill);
}

void Rasteriser::Hold(const TexelImage* texture, std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                      const SDL_Rect& clip)
{
    const Canvas canvas = CanvasOf(_target, clip);
    if (canvas.x0 >= canvas.x1 || canvas.y0 >= canvas.y1) return;
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    if (!_held) _held = std::make_unique<Held>();
    Held& held = *_held;
    HeldShape s{};
    s.canvas = held.CanvasIndex(canvas);
    s.texture = texture;
    ForEachShape(
        vertices, indices, [&](const RectQuad& quad) { held.AddRect(s.canvas, canvas, texture, quad); },
        [&](const int* t) {
            int xs[3], ys[3];
            for (int k = 0; k < 3; ++k) {
                xs[k] = Truncate(vertices[std::size_t(t[k])].position.x);
                ys[k] = Truncate(vertices[std::size_t(t[k])].position.y);
            }
            // As DrawTriangle bounds its rows and columns.
            s.x0 = std::max(std::min({xs[0], xs[1], xs[2]}), canvas.x0);
            s.x1 = std::min(std::max({xs[0], xs[1], xs[2]}), canvas.x1);
            s.y0 = std::max(std::min({ys[0], ys[1], ys[2]}), canvas.y0);
            s.y1 = std::min(std::max({ys[0], ys[1], ys[2]}), canvas.y1);
            if (s.x0 >= s.x1 || s.y0 >= s.y1) return;
            s.kind = HeldShape::Triangle;
            s.corners = int(held.vertices.size());
            // What KeyOf reads of a shape: for a triangle, its first corner's colour and two of
            // its coordinates.
            const SDL_Vertex &v0 = vertices[std::size_t(t[0])], &v1 = vertices[std::size_t(t[1])];
            s.rect.color = v0.color;
            s.rect.left = v0.position.x;
            s.rect.top = v1.position.y;
            for (int k = 0; k < 3; ++k) held.vertices.push_back(vertices[std::size_t(t[k])]);
            held.shapes.push_back(s);
        });
}

void Rasteriser::HoldRect(const TexelImage* texture, const RectQuad& rect, const SDL_Rect& clip)
{
    if (texture && (texture->width <= 0 || texture->height <= 0)) return;
    if (!_held) _held = std::make_unique<Held>();
    Held& held = *_held;
    const int canvas = held.ClipIndex(_target, clip);
    if (canvas >= 0) held.AddRect(canvas, held.canvases[std::size_t(canvas)], texture, rect);
}

void Rasteriser::Finish()
{
    if (!_held) return;
    Held& held = *_held;
    // The bands whose shapes are the last frame's. Another surface, or one whose pixels moved, has
    // none of the last frame's pixels.
    if (held.keptPixels != _target.pixels || held.keptWidth != _target.w || held.keptHeight != _target.h ||
        held.keptPitch != _target.pitch) {
        held.kept.Forget();
        held.keptPixels = _target.pixels;
        held.keptWidth = _target.w, held.keptHeight = _target.h, held.keptPitch = _target.pitch;
    }
    const std::size_t count = held.shapes.size();
    held.kept.Begin(_target.h, count);
    held.generations.resize(count);
    {
        const HeldShape* const shapes = held.shapes.data();
        std::uint64_t* const generations = held.generations.data();
        for (std::size_t i = 0; i < count; ++i) {
            const HeldShape& s = shapes[i];
            const std::uint64_t generation = s.texture ? s.texture->generation : 0;
            generations[i] = generation;
            held.kept.Add(KeyOf(s, generation), s.y0, s.y1, !s.texture || generation != 0);
        }
    }
    const bool startsClear = !held.shapes.empty() && held.shapes[0].kind == HeldShape::Fill;
    held.kept.End(startsClear, [&held](int now, int last) { return held.SameShape(now, last); });
    // From the top shape down: what each may leave alone, then what it covers itself (but the
    // first's cover, under which nothing lies).
    held.cover.Reset(_target.w, _target.h);
    held.coveredEnd = 0;
    held.hidden = 0;
    for (std::size_t i = count; i-- > 0;) {
        HeldShape& s = held.shapes[i];
        s.seen = held.Look(s.x0, s.y0, s.x1, s.y1);
        if (s.seen == NoneSeen) {
            ++held.hidden;
            continue;
        }
        if (i == 0) break;
        if (s.kind == HeldShape::Rect) {
            CoverRect(held.canvases[std::size_t(s.canvas)], s.texture, s.rect, held.cover);
        } else if (s.kind == HeldShape::Fill) {
            for (int band = 0; band < held.cover.EndBand(s.y1); ++band) held.cover.Cover(band, s.x0, s.x1);
        }
    }
    for (Canvas& canvas : held.canvases) {
        canvas.pixels = static_cast<Uint32*>(_target.pixels);
        canvas.stride = _target.pitch / 4;
    }
    for (std::size_t i = 0; i < held.shapes.size(); ++i) {
        const HeldShape& s = held.shapes[i];
        if (s.seen == NoneSeen) continue;
        const Canvas& canvas = held.canvases[std::size_t(s.canvas)];
        const Visible visible{held.covered.data() + (s.seen >= 0 ? s.seen : 0), CoverMap::BandOf(s.y0)};
        const Visible* seen = s.seen >= 0 ? &visible : nullptr;
        switch (s.kind) {
        case HeldShape::Rect: DrawRect(canvas, s.texture, s.rect, seen); break;
        case HeldShape::Triangle: {
            const SDL_Vertex* v = held.vertices.data() + s.corners;
            DrawTriangle(canvas, s.texture, v[0], v[1], v[2], seen);
            break;
        }
        case HeldShape::Fill: {
            const Uint32 pixel = ToPixel(s.rect.color, canvas.redLow) | 0xFF000000u;
            // The first shape, a clear as a frame begins, fills just what the others leave; the
            // cover is theirs alone then.
            for (int band = CoverMap::BandOf(s.y0); band <= CoverMap::BandOf(s.y1 - 1); ++band) {
                if (held.kept.Clean(band)) continue;
                const int from = std::max(band * CoverMap::BandRows, s.y0);
                const int to = std::min((band + 1) * CoverMap::BandRows, s.y1);
                if (i == 0) held.cover.Uncovered(band, s.x0, s.x1, held.runs);
                else held.runs.assign(1, Run{s.x0, s.x1});
                if (i != 0 && Hidden(seen, from)) continue;
                for (int y = from; y < to; ++y) {
                    Uint32* row = canvas.Row(y);
                    for (const Run& run : held.runs) FillSpan(row + run.x0, run.x1 - run.x0, pixel);
                }
            }
            break;
        }
        }
    }
    // Kept for the next frame's comparison; their storage is this frame's next time.
    std::swap(held.canvases, held.lastCanvases);
    std::swap(held.vertices, held.lastVertices);
    std::swap(held.shapes, held.lastShapes);
    std::swap(held.generations, held.lastGenerations);
    held.canvases.clear();
    held.clipCanvas = -1;
    held.vertices.clear();
    held.shapes.clear();
}

} // namespace Engine
