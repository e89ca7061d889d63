// The general triangle path of the rasteriser: turned quads, trails, lines, polygons. Vertices go to
// whole pixels as SDL truncates them; a pixel is drawn when its centre is inside, with the top-left
// rule deciding centres on an edge. Coordinates are doubled so that pixel centres are integers too.
// Texture coordinates are floor(weighted sum / area), exactly at each row's first pixel (a division
// by multiplication) and then stepped; colours, where nothing shows a rounding, come from a plane.

#include "engine/render/raster_cover.h"
#include "engine/render/raster_pixels.h"
#include "engine/render/raster_spans.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine::Raster {
namespace {

using i64 = std::int64_t;
using i128 = __int128;

// Exact floor(n / d) for a divisor fixed per triangle, by a multiplication and a correction.
// |n| stays below 2^59 (vertices within 2^21 doubled pixels, values below 2^14).
class Divider {
public:
    explicit Divider(i64 d) : _d(d), _reciprocal(d > 1 ? std::uint64_t(~std::uint64_t(0) / std::uint64_t(d)) : 0) {}
    i64 divisor() const { return _d; }
    std::uint64_t reciprocal() const { return _d > 1 ? _reciprocal : ~std::uint64_t(0); }
    // Quotient and remainder, 0 <= r < d.
    i64 Floor(i64 n, i64& r) const
    {
        if (_d == 1) {
            r = 0;
            return n;
        }
        i64 q = i64((i128(n) * i128(_reciprocal)) >> 64);
        r = n - q * _d;
        while (r < 0) {
            --q;
            r += _d;
        }
        while (r >= _d) {
            ++q;
            r -= _d;
        }
        return q;
    }

private:
    i64 _d;
    std::uint64_t _reciprocal;
};

// An attribute across a row in 32.32 fixed point: floor(N / area) at the row's first pixel exactly,
// then stepped by an addition per pixel. Fractions round up, so a value that is exactly whole stays
// whole; the error left is far below one texel or colour step.
constexpr i64 One = i64(1) << 32;

struct Fixed {
    i64 pos = 0, step = 0;
    int Value() const { return int(pos >> 32); }
    void Step() { pos += step; }
};

// n / d as 32.32, rounded up.
i64 ToFixed(i64 n, const Divider& divider)
{
    i64 r;
    i64 q = divider.Floor(n, r);
    i64 d = divider.divisor();
    if (r == 0) return q * One;
    // ceil(r·2^32 / d) by the reciprocal, then corrected. The reciprocal is rounded down, so the
    // estimate never passes the quotient and what it leaves is small: its 64-bit wrap-around
    // difference is exact.
    i64 f = i64((i128(r) * i128(divider.reciprocal())) >> 32);
    i64 left = i64((std::uint64_t(r) << 32) - std::uint64_t(f) * std::uint64_t(d));
    while (left > 0) {
        ++f;
        left -= d;
    }
    return q * One + f;
}

struct Edge {
    i64 ax, ay, dx, dy; // from A, along B - A (doubled pixels)
    i64 least;          // the smallest value inside: 0 on a top or left edge, else 1
    // E(P) = dx·(Py − ay) − dy·(Px − ax), positive inside; at pixel column px of a row it is
    // AtRow + PerPixel·px.
    i64 AtRow(i64 py2) const { return dx * (py2 - ay) + dy * (ax - 1); }
    i64 PerPixel() const { return -2 * dy; }
};

Edge MakeEdge(i64 ax, i64 ay, i64 bx, i64 by)
{
    i64 dx = bx - ax, dy = by - ay;
    bool topLeft = dy < 0 || (dy == 0 && dx > 0);
    return {ax, ay, dx, dy, topLeft ? 0 : 1};
}

// Where an edge lets each row's pixels start or stop: c + d·px >= least solved for px exactly, once
// by a division at the first row and then walked down the rows with the quotient and remainder of
// the edge's per-row step, so rows cost additions only.
class EdgeWalk {
public:
    EdgeWalk() = default;
    // d > 0: the bound is the first pixel inside; d < 0: the last. Not for a level edge (d == 0).
    EdgeWalk(const Edge& e, i64 py2)
    {
        i64 c = e.AtRow(py2), d = e.PerPixel(), perRow = 2 * e.dx;
        if (d > 0) Start(e.least - c + d - 1, -perRow, d); // ceil((least − c) / d)
        else Start(c - e.least, perRow, -d);               // floor((c − least) / −d)
    }
    i64 Bound() const { return _q; }
    void NextRow()
    {
        _q += _dq;
        _r += _dr;
        if (_r >= _d) {
            _r -= _d;
            ++_q;
        }
    }

private:
    static i64 FloorDiv(i64 n, i64 d, i64& r)
    {
        i64 q = n / d;
        r = n - q * d;
        if (r < 0) {
            --q;
            r += d;
        }
        return q;
    }
    void Start(i64 n, i64 perRow, i64 d)
    {
        _d = d;
        _q = FloorDiv(n, d, _r);
        _dq = FloorDiv(perRow, d, _dr);
    }
    i64 _q = 0, _r = 0, _dq = 0, _dr = 0, _d = 1;
};

// ceil(x) as an integer without the library call; the call only where x is beyond 64 bits.
i64 CeilToInt(double x)
{
    if (!(std::fabs(x) < 9.0e18)) return i64(std::ceil(x));
    i64 t = i64(x);
    return t + (double(t) < x ? 1 : 0);
}

struct Setup {
    const TexelImage* texture;
    Edge edges[3];
    i64 area;
    int xMin, xMax, yMin, yMax; // pixels, [min, max)
    int s[3], t[3];             // texel coordinates per vertex
    SDL_Color colors[3];
};

// Whether `value` stays within [0, last] across `span` pixels. It runs straight from the first pixel
// to the last, so its two ends decide.
bool Within(const Fixed& value, int span, i64 last)
{
    i64 first = value.pos >> 32, end = (value.pos + i64(span - 1) * value.step) >> 32;
    return (first | end) >= 0 && first <= last && end <= last;
}

// The mask values of a white texture along a row, for SourceSpan. A row known to stay inside the
// texture (the usual case) skips the clamping.
template <bool Clamped>
struct TexelSampler {
    const std::uint8_t* alpha;
    i64 width, lastColumn, lastRow;
    Fixed u, v;
    unsigned Next()
    {
        i64 tx = u.pos >> 32, ty = v.pos >> 32;
        if constexpr (Clamped) {
            tx = std::clamp<i64>(tx, 0, lastColumn);
            ty = std::clamp<i64>(ty, 0, lastRow);
        }
        u.Step();
        v.Step();
        return alpha[ty * width + tx];
    }
    Uint32 Four()
    {
        Uint32 a = Next();
        a |= Next() << 8;
        a |= Next() << 16;
        return a | Next() << 24;
    }
};

// One row of a colour-graded triangle (trails): colours stepped from `lerp` (r, g, b, a). Most rows
// are a few pixels, put one by one as they are made; longer ones blend four at a time (SSE2), or go
// through PixelSpan a chunk at a time, from the stack. `roomy`: the eight pixels from `out` lie in
// the target's row, for the portable loop's blocks.
void GradedRow(Uint32* out, int span, const Fixed* lerp, [[maybe_unused]] bool roomy)
{
#if defined(KORVEND_RASTER_SSE2)
    // 16.16 in four lanes (b, g, r, a, the pixel's byte order), rounded up so that nothing drifts
    // below zero; packing saturates at 255.
    auto lane = [](i64 v) { return int((v + 0xFFFF) >> 16); };
    __m128i at = _mm_setr_epi32(lane(lerp[2].pos), lane(lerp[1].pos), lane(lerp[0].pos), lane(lerp[3].pos));
    const __m128i step = _mm_setr_epi32(lane(lerp[2].step), lane(lerp[1].step), lane(lerp[0].step), lane(lerp[3].step));
    auto next = [&] {
        __m128i whole = _mm_srai_epi32(at, 16);
        whole = _mm_packs_epi32(whole, whole);
        at = _mm_add_epi32(at, step);
        return Uint32(_mm_cvtsi128_si32(_mm_packus_epi16(whole, whole)));
    };
    // Fours made and blended in registers, as PixelSpan would blend them from memory.
    const __m128i step2 = _mm_add_epi32(step, step);
    int i = 0;
    for (; i + 4 <= span; i += 4) {
        const __m128i at1 = _mm_add_epi32(at, step), at2 = _mm_add_epi32(at, step2);
        const __m128i at3 = _mm_add_epi32(at2, step);
        const __m128i low = _mm_packs_epi32(_mm_srai_epi32(at, 16), _mm_srai_epi32(at1, 16));
        const __m128i high = _mm_packs_epi32(_mm_srai_epi32(at2, 16), _mm_srai_epi32(at3, 16));
        Pixels4(out + i, _mm_packus_epi16(low, high));
        at = _mm_add_epi32(at2, step2);
    }
    for (; i < span; ++i) Put(out + i, next());
#else
    Fixed r = lerp[0], g = lerp[1], b = lerp[2], a = lerp[3];
    // A row's values run straight from its first pixel to its last, so when both ends are within
    // 0..255 no pixel between needs clamping (the usual case; rounding can leave an end a hair out).
    i64 ends = 0; // any bit above the low eight: an end below 0 or above 255
    for (const Fixed* v : {&r, &g, &b, &a}) ends |= (v->pos >> 32) | ((v->pos + i64(span - 1) * v->step) >> 32);
    const bool clamp = (ends & ~i64(0xFF)) != 0;
    auto channel = [clamp](Fixed& v) {
        int value = v.Value();
        v.Step();
        return Uint32(clamp ? std::clamp(value, 0, 255) : value);
    };
    auto next = [&] {
        Uint32 alpha = channel(a), red = channel(r), green = channel(g), blue = channel(b);
        return alpha << 24 | red << 16 | green << 8 | blue;
    };
    Uint32 colours[Portable::Chunk];
    if (span < Portable::Short) {
        if (span < 2 || !roomy) {
            for (int i = 0; i < span; ++i) Put(out + i, next());
            return;
        }
        for (int k = 0; k < span; ++k) colours[k] = next();
        Portable::PixelEdge(out, span, colours);
        return;
    }
    for (int i = 0; i < span; i += Portable::Chunk) {
        int m = std::min(Portable::Chunk, span - i);
        for (int k = 0; k < m; ++k) colours[k] = next();
        PixelSpan(out + i, m, colours);
    }
#endif
}

// The attributes of a triangle's rows (texel s and t, then colour r, g, b, a), worked out once: their
// values at the row before the first and their steps down and across.
template <bool Textured, bool Varying>
struct RowWalk {
    static constexpr int Count = (Textured ? 2 : 0) + (Varying ? 4 : 0);
    // Texels are exact per row; colours come from a plane.
    static constexpr int Exact = Textured ? 2 : 0;

    explicit RowWalk(i64 area) : byArea(area) {}

    Divider byArea;
    // Sized to what each kind of triangle uses and left for StartRows to fill, so that a triangle
    // pays for nothing it does not walk (there are many small ones).
    static constexpr std::size_t Slots = Count > 0 ? std::size_t(Count) : 1;
    static constexpr std::size_t ExactSlots = Exact > 0 ? std::size_t(Exact) : 1;
    i64 perPixel[Slots];
    // The exact attributes' weighted sums, Σ weight·value, at pixel column 0 of the row (stepped
    // down the rows) and per pixel across, so that a row's first pixel costs a multiplication.
    i64 rowSum[ExactSlots], rowSumStep[ExactSlots], sumAcross[ExactSlots];
    // The colours' plane in 32.32 at column xMin of the row, and its step down (from Exact on).
    i64 rowStart[Slots], perRow[Slots];
};

template <bool Textured, bool Varying>
RowWalk<Textured, Varying> StartRows(const Setup& f)
{
    using Walk = RowWalk<Textured, Varying>;
    constexpr int Count = Walk::Count, Exact = Walk::Exact;
    Walk w(f.area);
    // Per pixel the edge of vertex k's weight is edges[(k + 1) % 3]: vertex 0 faces edge 1→2.
    i64 d[3], dw[3];
    for (int k = 0; k < 3; ++k) d[k] = f.edges[k].PerPixel();
    for (int k = 0; k < 3; ++k) dw[k] = d[(k + 1) % 3];
    const i64 firstRow = 2 * i64(f.yMin) + 1;

    i64 value[6][3] = {};
    int n = 0;
    if constexpr (Textured) {
        for (int k = 0; k < 3; ++k) {
            value[0][k] = f.s[k];
            value[1][k] = f.t[k];
        }
        n = 2;
    }
    if constexpr (Varying) {
        for (int k = 0; k < 3; ++k) {
            value[n][k] = f.colors[k].r;
            value[n + 1][k] = f.colors[k].g;
            value[n + 2][k] = f.colors[k].b;
            value[n + 3][k] = f.colors[k].a;
        }
    }
    for (int j = 0; j < Exact; ++j) {
        i64 sum = 0, sumStep = 0, across = 0;
        for (int k = 0; k < 3; ++k) {
            const Edge& e = f.edges[(k + 1) % 3];
            sum += (e.AtRow(firstRow) - 2 * e.dx) * value[j][k];
            sumStep += 2 * e.dx * value[j][k];
            across += dw[k] * value[j][k];
        }
        w.rowSum[j] = sum;
        w.rowSumStep[j] = sumStep;
        w.sumAcross[j] = across;
        w.perPixel[j] = ToFixed(across, w.byArea);
    }
    // Colours need no exact start per row: a plane from the box's corner is close enough and much
    // cheaper (trails are many short rows). In 32.32, rounded up, like the exact values.
    const double scale = double(One) / double(f.area);
    for (int j = Exact; j < Count; ++j) {
        // A channel alike at the three corners (a trail's colour, fading in alpha only) is that
        // value at every pixel: the plane's start, within a unit of it, only ever reads as the value.
        if (value[j][0] == value[j][1] && value[j][0] == value[j][2]) {
            w.perPixel[j] = w.perRow[j] = 0;
            w.rowStart[j] = value[j][0] * One;
            continue;
        }
        i64 at = 0, across = 0, down = 0;
        for (int k = 0; k < 3; ++k) {
            const Edge& e = f.edges[(k + 1) % 3];
            at += (e.AtRow(2 * i64(f.yMin) + 1) + e.PerPixel() * f.xMin) * value[j][k];
            across += e.PerPixel() * value[j][k];
            down += 2 * e.dx * value[j][k];
        }
        w.perPixel[j] = CeilToInt(double(across) * scale);
        w.perRow[j] = CeilToInt(double(down) * scale);
        w.rowStart[j] = CeilToInt(double(at) * scale) - w.perRow[j];
    }
    return w;
}

// The rows from top to bottom, each cut to the triangle by its edges. Kept one function with the
// set-up to the compiler (the hottest loop of a software frame), and the edge walks are its own
// locals: both keep the loop's state in registers.
template <bool Textured, bool Varying>
[[gnu::always_inline]] inline void DrawRows(const Canvas& canvas, const Setup& f, RowWalk<Textured, Varying>& w,
                                            const Visible* seen)
{
    using Walk = RowWalk<Textured, Varying>;
    constexpr int Count = Walk::Count, Exact = Walk::Exact;
    const TexelImage* texture = f.texture;
    const Uint32 uniform = ToArgb(f.colors[0]);
    // The edges that bound each row's first pixel and those that bound its last. A level edge lies at
    // the box's top or bottom, on a whole pixel line that no row's centres reach, so it never closes a
    // row of the box and is left out.
    const i64 firstRow = 2 * i64(f.yMin) + 1;
    EdgeWalk starts[2], stops[2];
    int startCount = 0, stopCount = 0;
    for (int k = 0; k < 3; ++k) {
        i64 d = f.edges[k].PerPixel();
        if (d > 0) starts[startCount++] = EdgeWalk(f.edges[k], firstRow);
        else if (d < 0) stops[stopCount++] = EdgeWalk(f.edges[k], firstRow);
    }
    Fixed lerp[RowWalk<Textured, Varying>::Slots];
    for (int py = f.yMin; py < f.yMax; ++py) {
        for (int j = Exact; j < Count; ++j) w.rowStart[j] += w.perRow[j];
        for (int j = 0; j < Exact; ++j) w.rowSum[j] += w.rowSumStep[j];
        i64 left = f.xMin, right = f.xMax - 1;
        for (int k = 0; k < startCount; ++k) {
            left = std::max(left, starts[k].Bound());
            starts[k].NextRow();
        }
        for (int k = 0; k < stopCount; ++k) {
            right = std::min(right, stops[k].Bound());
            stops[k].NextRow();
        }
        if (left > right || Hidden(seen, py)) continue;
        for (int j = 0; j < Exact; ++j)
            lerp[j] = {ToFixed(w.rowSum[j] + w.sumAcross[j] * left, w.byArea), w.perPixel[j]};
        for (int j = Exact; j < Count; ++j) lerp[j] = {w.rowStart[j] + (left - f.xMin) * w.perPixel[j], w.perPixel[j]};

        Uint32* out = canvas.Row(py);
        int span = int(right - left + 1);
        if constexpr (!Varying) {
            if constexpr (!Textured) {
                ColorSpan(out + left, span, uniform, uniform >> 24);
                continue;
            } else if (texture->alphaOnly) {
                const i64 lastColumn = texture->width - 1, lastRow = texture->height - 1;
                if (Within(lerp[0], span, lastColumn) && Within(lerp[1], span, lastRow)) {
                    TexelSampler<false> sampler{
                        texture->alpha.data(), texture->width, lastColumn, lastRow, lerp[0], lerp[1]};
                    if (span < 8 && left + 8 <= canvas.stride) {
                        // Most rows: an edge's few pixels, blended as a block.
                        std::uint8_t values[8];
                        for (int k = 0; k < span; ++k) values[k] = std::uint8_t(sampler.Next());
                        MaskEdge(out + left, span, values, uniform, uniform >> 24);
                    } else {
                        SourceSpan(out + left, span, sampler, uniform, uniform >> 24);
                    }
                } else {
                    TexelSampler<true> sampler{
                        texture->alpha.data(), texture->width, lastColumn, lastRow, lerp[0], lerp[1]};
                    SourceSpan(out + left, span, sampler, uniform, uniform >> 24);
                }
                continue;
            }
        }
        if constexpr (Varying && !Textured) {
            GradedRow(out + left, span, lerp, left + 8 <= canvas.stride);
            continue;
        }
        for (int i = 0; i < span; ++i) {
            Uint32* at = out + left + i;
            Uint32 color = uniform;
            if constexpr (Varying) {
                constexpr int C = Textured ? 2 : 0;
                color = Uint32(std::clamp(lerp[C + 3].Value(), 0, 255)) << 24 |
                        Uint32(std::clamp(lerp[C].Value(), 0, 255)) << 16 |
                        Uint32(std::clamp(lerp[C + 1].Value(), 0, 255)) << 8 |
                        Uint32(std::clamp(lerp[C + 2].Value(), 0, 255));
                for (int j = C; j < C + 4; ++j) lerp[j].Step();
            }
            if constexpr (!Textured) {
                Put(at, color);
            } else {
                int tx = std::clamp(lerp[0].Value(), 0, texture->width - 1);
                int ty = std::clamp(lerp[1].Value(), 0, texture->height - 1);
                lerp[0].Step();
                lerp[1].Step();
                std::size_t texel = std::size_t(ty) * std::size_t(texture->width) + std::size_t(tx);
                if (texture->alphaOnly) {
                    unsigned a = Mul255(texture->alpha[texel], color >> 24);
                    Put(at, (color & 0xFFFFFFu) | Uint32(a) << 24);
                } else if ((texture->texels[texel] >> 24) != 0) {
                    Put(at, Modulate(texture->texels[texel], color));
                }
            }
        }
    }
}

template <bool Textured, bool Varying>
void Fill(const Canvas& canvas, const Setup& f, const Visible* seen)
{
    RowWalk<Textured, Varying> rows = StartRows<Textured, Varying>(f);
    DrawRows(canvas, f, rows, seen);
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

} // namespace

void DrawTriangle(const Canvas& canvas, const TexelImage* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, const Visible* seen)
{
    const SDL_Vertex* v[3] = {&a, &b, &c};
    int x[3], y[3];
    for (int k = 0; k < 3; ++k) {
        x[k] = Truncate(v[k]->position.x);
        y[k] = Truncate(v[k]->position.y);
    }
    i64 area = (i64(x[1]) - x[0]) * (i64(y[2]) - y[0]) - (i64(y[1]) - y[0]) * (i64(x[2]) - x[0]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    Setup f;
    f.texture = texture;
    f.xMin = std::max(std::min({x[0], x[1], x[2]}), canvas.x0);
    f.xMax = std::min(std::max({x[0], x[1], x[2]}), canvas.x1);
    f.yMin = std::max(std::min({y[0], y[1], y[2]}), canvas.y0);
    f.yMax = std::min(std::max({y[0], y[1], y[2]}), canvas.y1);
    if (f.xMin >= f.xMax || f.yMin >= f.yMax) return;

    // Doubled: vertices at even numbers, pixel centres at odd ones.
    for (int k = 0; k < 3; ++k) {
        int next = (k + 1) % 3;
        f.edges[k] = MakeEdge(2 * i64(x[k]), 2 * i64(y[k]), 2 * i64(x[next]), 2 * i64(y[next]));
    }
    f.area = area * 4;
    for (int k = 0; k < 3; ++k) {
        // SDL spans the texture's first to last texel, as whole texels per vertex.
        f.s[k] = texture ? Truncate(v[k]->tex_coord.x * float(texture->width - 1)) : 0;
        f.t[k] = texture ? Truncate(v[k]->tex_coord.y * float(texture->height - 1)) : 0;
        f.colors[k] = v[k]->color;
    }
    // Red stepped in blue's place: the rows pack every colour as ARGB.
    if (canvas.redLow)
        for (SDL_Color& colour : f.colors) std::swap(colour.r, colour.b);
    bool varying = !SameColor(f.colors[0], f.colors[1]) || !SameColor(f.colors[0], f.colors[2]);
    if (!varying && f.colors[0].a == 0) return;
    if (texture) {
        if (varying) Fill<true, true>(canvas, f, seen);
        else Fill<true, false>(canvas, f, seen);
    } else {
        if (varying) Fill<false, true>(canvas, f, seen);
        else Fill<false, false>(canvas, f, seen);
    }
}

} // namespace Engine::Raster
