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
        Uint32 four = Uint32(texels[columns[0]]) | Uint32(texels[columns[1]]) << 8 | Uint32(texels[columns[2]]) << 16 |
                      Uint32(texels[columns[3]]) << 24;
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
// Looked up as the program starts, so that the spans ask no guard each call.
const bool Avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);

bool HasAvx2() { return Avx2; }

// As Div255x8.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i v)
{
    return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(short(0x8081))), 7);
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

// A fill of eight or more pixels; the last eight overlap the ones before when n is not a multiple.
__attribute__((target("avx2"))) void FillEights(Uint32* out, int n, Uint32 value)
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
    if (i < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8), v);
}

// Eight pixels `d` under a colour's `share` (its 16-bit lanes times the coverage, over 255) keeping
// `keep` (255 − coverage) of each.
__attribute__((target("avx2"))) inline __m256i ShareOver(__m256i d, __m256i share, __m256i keep)
{
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = _mm256_add_epi16(share, Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), keep)));
    __m256i hi = _mm256_add_epi16(share, Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), keep)));
    return _mm256_packus_epi16(lo, hi);
}

// A run of eight or more pixels of one colour at coverage `a` (1..254), as the four-pixel loop
// draws them. The last eight are blended from the pixels as they were and stored after the rest,
// so a pixel that two blocks share is blended once.
__attribute__((target("avx2"))) void ColorEights(Uint32* out, int n, Uint32 opaque, unsigned a)
{
    const __m256i wide = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(opaque)), _mm256_setzero_si256());
    const __m256i share = Div255x16(_mm256_mullo_epi16(wide, _mm256_set1_epi16(short(a))));
    const __m256i keep = _mm256_set1_epi16(short(255 - a));
    const bool ragged = (n & 7) != 0;
    __m256i last = share;
    if (ragged) last = ShareOver(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + n - 8)), share, keep);
    for (int i = 0; i + 8 <= n; i += 8) {
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), ShareOver(d, share, keep));
    }
    if (ragged) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + n - 8), last);
}

inline std::uint64_t MaskBytes(const std::uint8_t* mask)
{
    std::uint64_t eight;
    std::memcpy(&eight, mask, 8);
    return eight;
}

// Eight pixels at mask values `eight`: left alone, filled or blended.
__attribute__((target("avx2"))) inline void MaskEight(Uint32* out, std::uint64_t eight, __m256i colour16,
                                                      __m256i opaque8, unsigned a)
{
    if (eight == 0) return; // transparent texels leave the picture alone
    if (eight == ~std::uint64_t(0) && a == 255) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), opaque8);
    else Blend8(out, colour16, eight, a);
}

// A mask span of eight or more pixels, its last eight overlapping as ColorEights does them.
__attribute__((target("avx2"))) void MaskEights(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
    Uint32 opaque = colour | 0xFF000000u;
    const __m256i colour16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(opaque)), _mm256_setzero_si256());
    const __m256i opaque8 = _mm256_set1_epi32(int(opaque));
    const bool ragged = (n & 7) != 0;
    alignas(32) Uint32 last[8];
    if (ragged) {
        std::memcpy(last, out + n - 8, sizeof last);
        MaskEight(last, MaskBytes(mask + n - 8), colour16, opaque8, a);
    }
    for (int i = 0; i + 8 <= n; i += 8) MaskEight(out + i, MaskBytes(mask + i), colour16, opaque8, a);
    if (ragged) std::memcpy(out + n - 8, last, sizeof last);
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
    if (a == 255) {
        FillSpan(out, n, opaque);
        return;
    }
    if (n < 4) {
        std::uint64_t spread = Spread(opaque);
        for (int k = 0; k < n; ++k) CoverPixel(out[k], opaque, spread, a);
        return;
    }
    // One coverage for the whole run: the colour's share is the same for every pixel.
    const Uint32 shared = Gather(Div255(Spread(opaque) * a));
    const Uint32 share[8] = {shared, shared, shared, shared, shared, shared, shared, shared};
    const std::uint8_t* shares = Bytes(share);
    const auto keep = std::uint16_t(255 - a);
    // Blocks of eight (four when the run is shorter), the last block overlapping the ones before it:
    // blended from the pixels as they were and put back after the rest, so no pixel blends twice.
    if (n < 8) {
        Uint32 last[4];
        std::memcpy(last, out + n - 4, sizeof last);
        ShareOver<16>(Bytes(last), shares, keep);
        ShareOver<16>(Bytes(out), shares, keep);
        std::memcpy(out + n - 4, last, sizeof last);
        return;
    }
    const bool ragged = (n & 7) != 0;
    Uint32 last[8];
    if (ragged) {
        std::memcpy(last, out + n - 8, sizeof last);
        ShareOver<32>(Bytes(last), shares, keep);
    }
    for (int i = 0; i + 8 <= n; i += 8) ShareOver<32>(Bytes(out + i), shares, keep);
    if (ragged) std::memcpy(out + n - 8, last, sizeof last);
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
        FillEights(out, n, value);
        return;
    }
#endif
    // Eight pixels a copy: the compiler makes it wide stores for whatever machine it targets. The
    // last eight overlap the ones before instead of a tail of single pixels.
    // Thirty-two a turn while they last, for fewer turns of the loop per store.
    struct Eight {
        Uint32 v[8];
    } block;
    std::fill(block.v, block.v + 8, value);
    int i = 0;
    for (; i + 32 <= n; i += 32) {
        std::memcpy(out + i, &block, sizeof block);
        std::memcpy(out + i + 8, &block, sizeof block);
        std::memcpy(out + i + 16, &block, sizeof block);
        std::memcpy(out + i + 24, &block, sizeof block);
    }
    for (; i + 8 <= n; i += 8) std::memcpy(out + i, &block, sizeof block);
    if (i < n) std::memcpy(out + n - 8, &block, sizeof block);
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
#if defined(KORVEND_RASTER_AVX2)
    if (n >= 8 && HasAvx2()) {
        ColorEights(out, n, opaque, a);
        return;
    }
#endif
    if (n < 4) {
        std::uint64_t share64 = Div255(Spread(opaque) * a);
        for (int i = 0; i < n; ++i) out[i] = Gather(share64 + Div255(Spread(out[i]) * (255u - a)));
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(int(opaque)), zero);
    const __m128i share = Div255x8(_mm_mullo_epi16(wide, _mm_set1_epi16(short(a))));
    const __m128i keep = _mm_set1_epi16(short(255 - a));
    auto blend = [&](__m128i d) {
        __m128i lo = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
        __m128i hi = _mm_add_epi16(share, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
        return _mm_packus_epi16(lo, hi);
    };
    // The last four from the pixels as they were, stored after the rest.
    const bool ragged = (n & 3) != 0;
    __m128i last = zero;
    if (ragged) last = blend(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + n - 4)));
    for (int i = 0; i + 4 <= n; i += 4) {
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), blend(d));
    }
    if (ragged) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 4), last);
#else
    Portable::ColorSpan(out, n, colour, a);
#endif
}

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
#if defined(KORVEND_RASTER_AVX2)
    if (a != 0 && n >= 8 && HasAvx2()) {
        MaskEights(out, n, mask, colour, a);
        return;
    }
#endif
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
