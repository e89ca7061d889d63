#include "engine/render/raster_spans.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__) && defined(KORVEND_RASTER_SSE2)
#include <immintrin.h>
#define KORVEND_RASTER_AVX2 1
#endif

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
    std::uint64_t Eight()
    {
        std::uint64_t eight;
        std::memcpy(&eight, mask, 8);
        mask += 8;
        return eight;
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
    std::uint64_t Eight()
    {
        std::uint64_t low = Four();
        return low | std::uint64_t(Four()) << 32;
    }
};

#if defined(KORVEND_RASTER_AVX2)
// The same arithmetic as the four-pixel blend, eight pixels at a time, on machines that have AVX2
// (chosen once at start-up; the results are identical, so pictures do not depend on the machine).
bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i v)
{
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

// Eight pixels at `out` under `colour16` (a pixel pair's 16-bit lanes in each half) with the mask
// values of `eight` (the first in the low byte), each taken times `a` / 255.
__attribute__((target("avx2"))) inline void Blend8(Uint32* out, __m256i colour16, std::uint64_t eight, unsigned a)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(eight)));
    if (a != 255) {
        __m256i v = _mm256_mullo_epi32(c, _mm256_set1_epi32(int(a)));
        c = _mm256_srli_epi32(_mm256_add_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(1)), _mm256_srli_epi32(v, 8)), 8);
    }
    c = _mm256_mullo_epi32(c, _mm256_set1_epi32(0x01010101)); // each pixel's coverage in its four bytes
    __m256i clo = _mm256_unpacklo_epi8(c, zero), chi = _mm256_unpackhi_epi8(c, zero);
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out));
    __m256i dlo = _mm256_unpacklo_epi8(d, zero), dhi = _mm256_unpackhi_epi8(d, zero);
    __m256i rlo = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(colour16, clo)),
                                   Div255x16(_mm256_mullo_epi16(dlo, _mm256_sub_epi16(full, clo))));
    __m256i rhi = _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(colour16, chi)),
                                   Div255x16(_mm256_mullo_epi16(dhi, _mm256_sub_epi16(full, chi))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_packus_epi16(rlo, rhi));
}

// The leading multiple of eight pixels of a fill; how many it set.
__attribute__((target("avx2"))) int FillEights(Uint32* out, int n, Uint32 value)
{
    const __m256i v = _mm256_set1_epi32(int(value));
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 8), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 16), v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i + 24), v);
    }
    for (; i + 8 <= n; i += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), v);
    return i;
}

// The leading multiple of eight pixels of a run of one colour at coverage `a` (1..254), as the
// four-pixel loop draws them; how many it drew.
__attribute__((target("avx2"))) int ColorEights(Uint32* out, int n, Uint32 opaque, unsigned a)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wide = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(opaque)), zero);
    const __m256i share = Div255x16(_mm256_mullo_epi16(wide, _mm256_set1_epi16(short(a))));
    const __m256i keep = _mm256_set1_epi16(short(255 - a));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        __m256i lo = _mm256_add_epi16(share, Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep)));
        __m256i hi = _mm256_add_epi16(share, Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}

// The leading multiple of eight pixels of a mask span; how many it drew.
template <typename Source>
__attribute__((target("avx2"))) int EightAtATime(Uint32* out, int n, Source& source, Uint32 colour, unsigned a)
{
    Uint32 opaque = colour | 0xFF000000u;
    const __m256i colour16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(opaque)), _mm256_setzero_si256());
    const __m256i opaque8 = _mm256_set1_epi32(int(opaque));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t eight = source.Eight();
        if (eight == 0) continue; // transparent texels leave the picture alone
        if (eight == ~std::uint64_t(0) && a == 255) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), opaque8);
            continue;
        }
        Blend8(out + i, colour16, eight, a);
    }
    return i;
}
#endif

template <typename Source>
void AnyMaskSpan(Uint32* out, int n, Source& source, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    int done = 0;
#if defined(KORVEND_RASTER_AVX2)
    if (HasAvx2()) done = EightAtATime(out, n, source, colour, a);
#endif
    SourceSpan(out + done, n - done, source, colour, a);
}

} // namespace

namespace Portable {

void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    Uint32 opaque = colour | 0xFF000000u;
    if (n < Short) {
        std::uint64_t spread = Spread(opaque);
        for (int k = 0; k < n; ++k) CoverPixel(out[k], opaque, spread, a);
        return;
    }
    // One coverage for the whole run: the colour's share is the same for every pixel.
    Uint32 share[Chunk];
    std::fill(share, share + std::min(n, Chunk), Gather(Div255(Spread(opaque) * a)));
    const auto keep = std::uint16_t(255 - a);
    // Whole fours of pixels through the byte loop, so that it never ends in single bytes; the
    // last pixel or three one by one.
    const int fours = n & ~3;
    for (int i = 0; i < fours; i += Chunk) {
        std::uint8_t* bytes = Bytes(out + i);
        const std::uint8_t* shares = Bytes(share);
        int m = 4 * std::min(Chunk, fours - i);
        for (int j = 0; j < m; ++j) {
            auto y = std::uint16_t(bytes[j] * keep);
            bytes[j] = std::uint8_t(shares[j] + ((y + 1 + (y >> 8)) >> 8));
        }
    }
    std::uint64_t spread = Spread(opaque);
    for (int k = fours; k < n; ++k) CoverPixel(out[k], opaque, spread, a);
}

void PixelSpan(Uint32* out, int n, const Uint32* colours)
{
    if (n < Short) {
        for (int k = 0; k < n; ++k) Put(out + k, colours[k]);
        return;
    }
    Uint32 opaque[Chunk], cover[Chunk];
    for (int i = 0; i < n; i += Chunk) {
        int m = std::min(Chunk, n - i);
        const Uint32* own = colours + i;
        Uint32 any = 0, all = 0xFFu;
        for (int k = 0; k < m; ++k) {
            Uint32 alpha = own[k] >> 24;
            opaque[k] = own[k] | 0xFF000000u;
            cover[k] = alpha * 0x01010101u;
            any |= alpha;
            all &= alpha;
        }
        if (any == 0) continue;
        if (all == 0xFFu) std::copy(own, own + m, out + i);
        else BlendBytes(Bytes(out + i), Bytes(opaque), Bytes(cover), m * 4);
    }
}

} // namespace Portable

void FillWide(Uint32* out, int n, Uint32 value)
{
#if defined(KORVEND_RASTER_AVX2)
    if (HasAvx2()) {
        int done = FillEights(out, n, value);
        out += done;
        n -= done;
    }
#endif
    // Eight pixels a copy: the compiler makes it wide stores for whatever machine it targets.
    struct Eight {
        Uint32 v[8];
    } block;
    std::fill(block.v, block.v + 8, value);
    int i = 0;
    for (; i + 8 <= n; i += 8) std::memcpy(out + i, &block, sizeof block);
    for (; i < n; ++i) out[i] = value;
}

void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    Uint32 opaque = colour | 0xFF000000u;
    if (a == 255) {
        FillSpan(out, n, opaque);
        return;
    }
#if defined(KORVEND_RASTER_SSE2)
    // One coverage for the whole run: the colour's share is the same for every pixel.
    int i = 0;
#if defined(KORVEND_RASTER_AVX2)
    if (n >= 8 && HasAvx2()) i = ColorEights(out, n, opaque, a);
#endif
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(int(opaque)), zero);
    const __m128i share = Div255x8(_mm_mullo_epi16(wide, _mm_set1_epi16(short(a))));
    const __m128i keep = _mm_set1_epi16(short(255 - a));
    for (; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        __m128i lo = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
        __m128i hi = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    std::uint64_t share64 = Div255(Spread(opaque) * a);
    for (; i < n; ++i) out[i] = Gather(share64 + Div255(Spread(out[i]) * (255u - a)));
#else
    Portable::ColorSpan(out, n, colour, a);
#endif
}

#if defined(KORVEND_RASTER_SSE2)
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
#if defined(KORVEND_RASTER_SSE2)
    int i = 0;
    for (; i + 4 <= n; i += 4) Pixels4(out + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i)));
    for (; i < n; ++i) Put(out + i, colours[i]);
#else
    Portable::PixelSpan(out, n, colours);
#endif
}

void MaskSpan(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
#if defined(KORVEND_RASTER_SSE2)
    Direct source{mask};
    AnyMaskSpan(out, n, source, colour, a);
#else
    Portable::MaskSpan(out, n, mask, colour, a);
#endif
}

void MaskSpan(Uint32* out, int n, const std::uint8_t* texels, const int* columns, Uint32 colour, unsigned a)
{
    Indexed source{texels, columns};
    AnyMaskSpan(out, n, source, colour, a);
}

} // namespace Engine::Raster
