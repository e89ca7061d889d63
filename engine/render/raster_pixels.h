#pragma once
// The rasteriser's shared pieces: its view of the target and the blending arithmetic, as SDL's
// software renderer does it (x·y/255 truncated, each product on its own). Only the rasteriser's
// files include this.

#include "engine/render/texture_pixels.h"

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <utility>

#if defined(__SSE2__) && defined(__x86_64__) && !defined(KORVEND_SCALAR_PIXELS)
#define KORVEND_PIXEL_SSE2 1
#include <emmintrin.h>
#endif

namespace Engine::Raster {

// The target's pixels and the part that may be drawn, [x0, x1) x [y0, y1).
//
// The target is ARGB8888 or ABGR8888. The arithmetic below treats red and blue alike and keeps
// alpha in the top byte, so it serves both; only where a colour or a texel becomes a pixel does
// the order matter (ToPixel, the triangles' vertex colours, the texel images' own order).
struct Canvas {
    Uint32* pixels = nullptr;
    int stride = 0; // in pixels
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool redLow = false; // ABGR8888: red in the low byte
    Uint32* Row(int y) const { return pixels + std::ptrdiff_t(y) * stride; }
};

constexpr std::uint64_t LaneMask = 0x00FF00FF00FF00FFull;

// 0xAARRGGBB as four 16-bit lanes 0x00AA00RR00GG00BB, so one multiply scales every channel.
inline std::uint64_t Spread(Uint32 c)
{
    std::uint64_t v = c;
    v = (v | v << 16) & 0x0000FFFF0000FFFFull;
    return (v | v << 8) & LaneMask;
}

inline Uint32 Gather(std::uint64_t v)
{
    v = (v | v >> 8) & 0x0000FFFF0000FFFFull;
    return Uint32(v | v >> 16);
}

// floor(v / 255) in every lane; exact for lanes up to 255 * 255.
inline std::uint64_t Div255(std::uint64_t v)
{
    return ((v + 0x0001000100010001ull + ((v >> 8) & LaneMask)) >> 8) & LaneMask;
}

inline unsigned Mul255(unsigned x, unsigned y)
{
    unsigned v = x * y;
    return (v + 1 + (v >> 8)) >> 8;
}

// `colour` (spread, alpha lane 255) over `dst` with coverage `a` in 1..254. The lanes are those of
// an SSE2 register, so where there is one the same arithmetic takes a few instructions.
inline Uint32 Blend(Uint32 dst, std::uint64_t colour, unsigned a)
{
#if defined(KORVEND_PIXEL_SSE2)
    const __m128i zero = _mm_setzero_si128();
    // floor(v / 255) as v·0x8081 / 2^23: exact up to 255 * 255.
    auto div255 = [](__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7); };
    __m128i c = _mm_mullo_epi16(_mm_cvtsi64_si128(static_cast<long long>(colour)), _mm_set1_epi16(short(a)));
    __m128i d = _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(dst)), zero), _mm_set1_epi16(short(255 - a)));
    __m128i sum = _mm_add_epi16(div255(c), div255(d));
    return Uint32(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    return Gather(Div255(colour * a) + Div255(Spread(dst) * (255u - a)));
#endif
}

// A texel tinted by a drawing colour, both ARGB8888: every channel multiplied.
inline Uint32 Modulate(Uint32 texel, Uint32 colour)
{
    unsigned a = Mul255(texel >> 24, colour >> 24);
    unsigned r = Mul255((texel >> 16) & 0xFF, (colour >> 16) & 0xFF);
    unsigned g = Mul255((texel >> 8) & 0xFF, (colour >> 8) & 0xFF);
    unsigned b = Mul255(texel & 0xFF, colour & 0xFF);
    return Uint32(a << 24 | r << 16 | g << 8 | b);
}

// Draws one source pixel `s` (straight alpha, ARGB8888) over `*dst`.
inline void Put(Uint32* dst, Uint32 s)
{
    unsigned a = s >> 24;
    if (a == 0) return;
    if (a == 255) *dst = s;
    else *dst = Blend(*dst, Spread(s | 0xFF000000u), a);
}

// `n` pixels of `opaque` (alpha 255; `spread` its Spread) at coverages mask[i]·a/255, one by one as
// the spans do it, without their set-up: for the pixel or two of a shape's edge on each row.
inline void MaskPixels(Uint32* out, int n, const std::uint8_t* mask, Uint32 opaque, std::uint64_t spread, unsigned a)
{
    for (int i = 0; i < n; ++i) {
        unsigned c = a == 255 ? mask[i] : Mul255(mask[i], a);
        if (c == 255) out[i] = opaque;
        else if (c != 0) out[i] = Blend(out[i], spread, c);
    }
}

inline Uint32 ToArgb(SDL_Color c) { return Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b); }

inline bool RedLow(const SDL_Surface& target) { return target.format->format == SDL_PIXELFORMAT_ABGR8888; }

// `c` as a pixel of a target in ARGB8888 or, `redLow`, ABGR8888.
inline Uint32 ToPixel(SDL_Color c, bool redLow)
{
    if (redLow) std::swap(c.r, c.b);
    return ToArgb(c);
}

// Float to whole pixels the way SDL does (towards zero). Kept within a million pixels, so that the
// triangle arithmetic cannot overflow.
inline int Truncate(float v)
{
    constexpr float Limit = 1 << 20;
    if (!(v > -Limit)) return -(1 << 20); // also NaN
    if (v > Limit) return 1 << 20;
    return int(v);
}

struct Visible;

// The general triangle path (raster_triangle.cpp); with `seen`, only what it leaves visible.
void DrawTriangle(const Canvas& canvas, const TexelImage* texture, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c, const Visible* seen);

} // namespace Engine::Raster
