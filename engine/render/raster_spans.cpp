#include "engine/render/raster_spans.h"

#include <algorithm>

namespace Engine::Raster {
namespace {

struct Direct {
    const std::uint8_t* mask;
    unsigned Next() { return *mask++; }
    Uint32 Four()
    {
        Uint32 four;
        std::memcpy(&four, mask, 4);
        mask += 4;
        return four;
    }
};

struct Indexed {
    const std::uint8_t* texels;
    const int* columns;
    unsigned Next() { return texels[*columns++]; }
    Uint32 Four()
    {
        Uint32 four = Uint32(texels[columns[0]]) | Uint32(texels[columns[1]]) << 8 |
                      Uint32(texels[columns[2]]) << 16 | Uint32(texels[columns[3]]) << 24;
        columns += 4;
        return four;
    }
};

} // namespace

void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    Uint32 opaque = colour | 0xFF000000u;
    if (a == 255) {
        std::fill(out, out + n, opaque);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(int(opaque)), _mm_setzero_si128());
    const __m128i coverage = _mm_set1_epi16(short(a));
    for (; i + 4 <= n; i += 4) Blend4(out + i, wide, coverage);
#endif
    std::uint64_t spread = Spread(opaque);
    for (; i < n; ++i) out[i] = Blend(out[i], spread, a);
}

#if defined(__SSE2__)
namespace {

// Four pixels of their own straight-alpha colours over `out`.
inline void Pixels4(Uint32* out, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i alpha = _mm_srli_epi32(c, 24);
    __m128i opaque = _mm_or_si128(c, _mm_set1_epi32(int(0xFF000000u))); // alpha lane: a + dst·(1 − a)
    __m128i a16 = _mm_packs_epi32(alpha, zero);                          // a0 a1 a2 a3 in 16-bit lanes
    __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    __m128i lo = _mm_unpacklo_epi32(pairs, pairs), hi = _mm_unpackhi_epi32(pairs, pairs);
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i rlo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(opaque, zero), lo)),
                                Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, lo))));
    __m128i rhi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(opaque, zero), hi)),
                                Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, hi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(rlo, rhi));
}

} // namespace
#endif

void PixelSpan(Uint32* out, int n, const Uint32* colours)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) Pixels4(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i)));
#endif
    for (; i < n; ++i) Put(out + i, colours[i]);
}

void MaskSpan(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
    Direct source{mask};
    SourceSpan(out, n, source, colour, a);
}

void MaskSpan(Uint32* out, int n, const std::uint8_t* texels, const int* columns, Uint32 colour, unsigned a)
{
    Indexed source{texels, columns};
    SourceSpan(out, n, source, colour, a);
}

} // namespace Engine::Raster
