#pragma once
// The rasteriser's inner loops: runs of pixels in one colour, blended exactly as Blend does it, four
// pixels at a time with SSE2 (mask spans eight at a time where the machine has AVX2). Only the
// rasteriser's files include this.

#include "engine/render/raster_pixels.h"

#include <cstdint>
#include <cstring>

// The hand-written SSE2 (and AVX2) loops, unless the build asks for the portable loops alone
// (-DKORVEND_SCALAR_PIXELS: how the pixels fare on a machine without them). Both give the same pixels.
#if defined(__SSE2__) && !defined(KORVEND_SCALAR_PIXELS)
#define KORVEND_RASTER_SSE2 1
#include <emmintrin.h>
#endif

namespace Engine::Raster {

// `n` pixels of `colour` (alpha ignored) at coverage `a` (0..255): opaque, blended or untouched.
void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a);
// `n` pixels of their own colours (straight alpha), as Put draws them.
void PixelSpan(Uint32* out, int n, const Uint32* colours);
// `n` pixels of `colour` (alpha ignored), pixel i at coverage mask[i]·a/255: a tinted white texture.
void MaskSpan(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a);
// The same with pixel i covered by texels[columns[i]]: a stretched or shrunk white texture.
void MaskSpan(Uint32* out, int n, const std::uint8_t* texels, const int* columns, Uint32 colour, unsigned a);

#if defined(KORVEND_RASTER_SSE2)
// floor(v / 255) in every 16-bit lane; exact for lanes up to 255 * 255, like Div255.
inline __m128i Div255x8(__m128i v)
{
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

// Four pixels at `out` under `colour` (two pixels' worth of 16-bit lanes) with coverages in the low
// four 16-bit lanes of `a`: colour·a + dst·(255 − a), each product truncated on its own.
inline void Blend4(Uint32* out, __m128i colour, __m128i a)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i pairs = _mm_unpacklo_epi16(a, a);      // a0 a0 a1 a1 a2 a2 a3 a3
    __m128i lo = _mm_unpacklo_epi32(pairs, pairs); // a0 x4, a1 x4
    __m128i hi = _mm_unpackhi_epi32(pairs, pairs); // a2 x4, a3 x4
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i dlo = _mm_unpacklo_epi8(d, zero), dhi = _mm_unpackhi_epi8(d, zero);
    __m128i rlo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour, lo)),
                                Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, lo))));
    __m128i rhi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour, hi)),
                                Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, hi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(rlo, rhi));
}
#endif

// MaskSpan over any source of mask values, read strictly in order: Next() gives one value, Four()
// the next four (the first in the low byte).
template <typename Source>
void SourceSpan(Uint32* out, int n, Source& source, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    Uint32 opaque = colour | 0xFF000000u;
    int i = 0;
#if defined(KORVEND_RASTER_SSE2)
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(int(opaque)), zero);
    const __m128i tint = _mm_set1_epi16(short(a));
    const __m128i opaque4 = _mm_set1_epi32(int(opaque));
    auto blend = [&](Uint32* at, Uint32 four) {
        __m128i coverage = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), zero);
        if (a != 255) coverage = Div255x8(_mm_mullo_epi16(coverage, tint));
        Blend4(at, wide, coverage);
    };
    for (; i + 4 <= n; i += 4) {
        Uint32 four = source.Four();
        if (four == 0) continue; // transparent texels leave the picture alone
        if (four == 0xFFFFFFFFu && a == 255) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), opaque4);
            continue;
        }
        blend(out + i, four);
    }
#endif
    // The rest, one pixel at a time (all of it without SSE2).
    std::uint64_t spread = Spread(opaque);
    for (; i < n; ++i) {
        unsigned t = source.Next();
        if (t == 0) continue;
        unsigned c = a == 255 ? t : Mul255(t, a);
        if (c == 255) out[i] = opaque;
        else if (c != 0) out[i] = Blend(out[i], spread, c);
    }
}

} // namespace Engine::Raster
