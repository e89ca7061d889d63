#pragma once
// The rasteriser's inner loops: runs of pixels in one colour, blended exactly as Blend does it, four
// pixels at a time with SSE2 (mask spans eight at a time where the machine has AVX2), and elsewhere
// through portable loops over bytes that compilers vectorise for their target (NEON, WebAssembly
// SIMD, or SSE2 again). Only the rasteriser's files include this.

#include "engine/render/raster_pixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The hand-written SSE2 (and AVX2) loops, unless the build asks for the portable loops alone
// (-DKORVEND_SCALAR_PIXELS: how the pixels fare on a machine without them). Both give the same pixels.
#if defined(__SSE2__) && !defined(KORVEND_SCALAR_PIXELS)
#define KORVEND_RASTER_SSE2 1
#include <emmintrin.h>
#endif

namespace Engine::Raster {

// `n` (8 or more) pixels set to `value`, in wide stores.
void FillWide(Uint32* out, int n, Uint32 value);
// `n` pixels set to `value`: fills and the opaque parts of shapes, short ones (edges) in place.
inline void FillSpan(Uint32* out, int n, Uint32 value)
{
    if (n >= 32) {
        FillWide(out, n, value);
    } else if (n >= 4) {
        // Fours in place, the last overlapping the one before (a fill may set a pixel twice):
        // shape rows are mostly this short, and a call costs more than their stores.
        const Uint32 four[4] = {value, value, value, value};
        int i = 0;
        for (; i + 4 <= n; i += 4) std::memcpy(out + i, four, sizeof four);
        if (i < n) std::memcpy(out + n - 4, four, sizeof four);
    } else {
        for (int i = 0; i < n; ++i) out[i] = value;
    }
}
// `n` pixels of `colour` (alpha ignored) at coverage `a` (0..255): opaque, blended or untouched.
void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a);
// `n` pixels of their own colours (straight alpha), as Put draws them.
void PixelSpan(Uint32* out, int n, const Uint32* colours);
// `n` pixels of `colour` (alpha ignored), pixel i at coverage mask[i]·a/255: a tinted white texture.
void MaskSpan(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a);
// The same with pixel i covered by texels[columns[i]]: a stretched or shrunk white texture.
void MaskSpan(Uint32* out, int n, const std::uint8_t* texels, const int* columns, Uint32 colour, unsigned a);

// The portable loops, the same pixels as the ones above; those use them where there is no SSE2.
namespace Portable {

constexpr int Chunk = 64; // pixels per pass over the bytes
constexpr int Short = 8;  // runs shorter than this (shape edges, mostly) go pixel by pixel

// One pixel at coverage `c` (0..255) under an opaque colour, as Blend draws it.
inline void CoverPixel(Uint32& out, Uint32 opaque, std::uint64_t spread, unsigned c)
{
    if (c == 255) out = opaque;
    else if (c != 0) out = Blend(out, spread, c);
}

// floor(v / 255) for v up to 255 * 255, as v·0x8081 / 2^23 (its error stays below 1/255 there): a
// high half of a 16-bit product, which compilers vectorise (SSE2's pmulhuw, NEON's widening
// multiplies) where the usual shifts and adds take twice the instructions.
inline std::uint16_t Over255(std::uint16_t v)
{
    return std::uint16_t(std::uint16_t(std::uint32_t(v) * 0x8081u >> 16) >> 7);
}

// Byte j of `out` becomes colour[j]·cover[j] + out[j]·(255 − cover[j]), each product over 255
// truncated on its own: Blend, one channel at a time, in a loop without branches.
inline void BlendBytes(std::uint8_t* __restrict out, const std::uint8_t* __restrict colour,
                       const std::uint8_t* __restrict cover, int n)
{
    for (int j = 0; j < n; ++j) {
        auto c = std::uint16_t(cover[j]);
        auto x = std::uint16_t(colour[j] * c), y = std::uint16_t(out[j] * (255 - c));
        out[j] = std::uint8_t(Over255(x) + Over255(y));
    }
}

// Byte j of `out` becomes share[j] + out[j]·keep / 255 truncated: a colour's share, worked out
// once for a run of one coverage, over what is there. `ByteCount` is fixed, so the loop vectorises whole.
template <int ByteCount>
inline void ShareOver(std::uint8_t* __restrict out, const std::uint8_t* __restrict share, std::uint16_t keep)
{
    for (int j = 0; j < ByteCount; ++j) out[j] = std::uint8_t(share[j] + Over255(std::uint16_t(out[j] * keep)));
}

// BlendBytes over whole fours of pixels (`pixels` a multiple of four), sixteen bytes at a time: a
// loop of a fixed count vectorises without the ends a loop of any count needs.
inline void BlendFours(std::uint8_t* __restrict out, const std::uint8_t* __restrict colour,
                       const std::uint8_t* __restrict cover, int pixels)
{
    for (int i = 0; i < 4 * pixels; i += 16) BlendBytes(out + i, colour + i, cover + i, 16);
}

inline std::uint8_t* Bytes(Uint32* p) { return reinterpret_cast<std::uint8_t*>(p); }
inline const std::uint8_t* Bytes(const Uint32* p) { return reinterpret_cast<const std::uint8_t*>(p); }

void ColorSpan(Uint32* out, int n, Uint32 colour, unsigned a);
void PixelSpan(Uint32* out, int n, const Uint32* colours);

// Eight pixels at mask values mask[0..8) (times a / 255 unless `a` is 255) under `colours`, the
// opaque colour eight times: left alone, filled or blended.
template <bool Tinted>
inline void MaskBlock(Uint32* out, const std::uint8_t* mask, const Uint32* colours, unsigned a)
{
    std::uint8_t cover[8];
    for (int k = 0; k < 8; ++k) cover[k] = Tinted ? std::uint8_t(Over255(std::uint16_t(mask[k] * a))) : mask[k];
    std::uint64_t eight;
    std::memcpy(&eight, cover, sizeof eight);
    if (eight == 0) return; // transparent texels leave the picture alone
    if (eight == ~std::uint64_t(0)) {
        std::memcpy(out, colours, 8 * sizeof(Uint32));
        return;
    }
    // Each coverage into the four bytes of its pixel by interleaving twice: byte shuffles that
    // compilers find, where multiplying by 0x01010101 would take 32-bit lanes.
    std::uint8_t pairs[16], fours[32];
    for (int k = 0; k < 8; ++k) pairs[2 * k] = pairs[2 * k + 1] = cover[k];
    for (int k = 0; k < 16; ++k) fours[2 * k] = fours[2 * k + 1] = pairs[k];
    BlendFours(Bytes(out), Bytes(colours), fours, 8);
}

// `n` pixels at mask values mask[0..n) as MaskSpan draws them, eight at a time; the last eight
// blended from the pixels as they were and put back after the rest.
template <bool Tinted>
inline void MaskBlocks(Uint32* out, int n, const std::uint8_t* mask, Uint32 opaque, unsigned a)
{
    Uint32 colours[8];
    std::fill(colours, colours + 8, opaque);
    const bool ragged = (n & 7) != 0;
    Uint32 last[8];
    if (ragged) {
        std::memcpy(last, out + n - 8, sizeof last);
        MaskBlock<Tinted>(last, mask + n - 8, colours, a);
    }
    for (int i = 0; i + 8 <= n; i += 8) MaskBlock<Tinted>(out + i, mask + i, colours, a);
    if (ragged) std::memcpy(out + n - 8, last, sizeof last);
}

// A mask in memory, pixel i covered by mask[i]·a/255; runs shorter than eight pixel by pixel.
inline void MaskSpan(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    const Uint32 opaque = colour | 0xFF000000u;
    if (n < Short) {
        const std::uint64_t spread = Spread(opaque);
        for (int k = 0; k < n; ++k) CoverPixel(out[k], opaque, spread, a == 255 ? mask[k] : Mul255(mask[k], a));
        return;
    }
    if (a == 255) MaskBlocks<false>(out, n, mask, opaque, a);
    else MaskBlocks<true>(out, n, mask, opaque, a);
}

// SourceSpan's portable loop: the source's values, read in order, a pass at a time into memory and
// drawn from there as MaskSpan draws them.
template <typename Source>
void SourceSpan(Uint32* out, int n, Source& source, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    if (n < Short) { // MaskSpan's pixel by pixel, straight from the source
        const Uint32 opaque = colour | 0xFF000000u;
        const std::uint64_t spread = Spread(opaque);
        for (int k = 0; k < n; ++k) {
            const unsigned t = source.Next();
            CoverPixel(out[k], opaque, spread, a == 255 ? t : Mul255(t, a));
        }
        return;
    }
    std::uint8_t values[Chunk];
    for (int i = 0; i < n; i += Chunk) {
        int m = std::min(Chunk, n - i);
        for (int k = 0; k < m; ++k) values[k] = std::uint8_t(source.Next());
        MaskSpan(out + i, m, values, colour, a);
    }
}

// PixelSpan's portable loop for 2 to 7 pixels, in fours through the byte loop as its longer runs
// are; the pixels past `n` up to the next four are blended at coverage 0, which leaves them as they
// are. The eight pixels from `out` must lie in the target.
inline void PixelEdge(Uint32* out, int n, const Uint32* colours)
{
    Uint32 opaque[8] = {}, cover[8] = {};
    Uint32 any = 0;
    for (int k = 0; k < n; ++k) {
        const Uint32 alpha = colours[k] >> 24;
        opaque[k] = colours[k] | 0xFF000000u;
        cover[k] = alpha * 0x01010101u;
        any |= alpha;
    }
    if (any == 0) return;
    BlendFours(Bytes(out), Bytes(opaque), Bytes(cover), (n + 3) & ~3);
}

// MaskEdge's portable loop: the edge's fours through the byte loop, the pixels past it at coverage 0.
inline void MaskEdge(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
    if (a == 0 || n <= 0) return;
    const Uint32 opaque = colour | 0xFF000000u;
    if (n == 1) { // a lone pixel: its own blend
        CoverPixel(*out, opaque, Spread(opaque), a == 255 ? mask[0] : Mul255(mask[0], a));
        return;
    }
    Uint32 colours[8], cover[8] = {};
    Uint32 any = 0;
    for (int k = 0; k < n; ++k) {
        cover[k] = Uint32(a == 255 ? mask[k] : Mul255(mask[k], a)) * 0x01010101u;
        any |= cover[k];
    }
    if (any == 0) return;
    std::fill(colours, colours + 8, opaque);
    BlendFours(Bytes(out), Bytes(colours), Bytes(cover), (n + 3) & ~3);
}

} // namespace Portable

#if defined(KORVEND_RASTER_SSE2)
// floor(v / 255) in every 16-bit lane; exact for lanes up to 255 * 255, like Div255: v·0x8081 / 2^23
// errs by less than 1/255 of a unit there, too little to pass the next whole number.
inline __m128i Div255x8(__m128i v) { return _mm_srli_epi16(_mm_mulhi_epu16(v, _mm_set1_epi16(short(0x8081))), 7); }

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
    __m128i rlo =
        _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour, lo)), Div255x8(_mm_mullo_epi16(dlo, _mm_sub_epi16(full, lo))));
    __m128i rhi =
        _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour, hi)), Div255x8(_mm_mullo_epi16(dhi, _mm_sub_epi16(full, hi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(rlo, rhi));
}

// Four pixels of their own straight-alpha colours over `out`.
inline void Pixels4(Uint32* out, __m128i c)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    __m128i alpha = _mm_srli_epi32(c, 24);
    __m128i opaque = _mm_or_si128(c, _mm_set1_epi32(int(0xFF000000u))); // alpha lane: a + dst·(1 − a)
    __m128i a16 = _mm_packs_epi32(alpha, zero);                         // a0 a1 a2 a3 in 16-bit lanes
    __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    __m128i lo = _mm_unpacklo_epi32(pairs, pairs), hi = _mm_unpackhi_epi32(pairs, pairs);
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out));
    __m128i rlo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(opaque, zero), lo)),
                                Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, lo))));
    __m128i rhi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(opaque, zero), hi)),
                                Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, hi))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(rlo, rhi));
}

// Blend4 for the first two pixels alone, at the low two lanes of `a`: half the work for the one or
// two pixels most edges are.
inline void Blend2(Uint32* out, __m128i colour, __m128i a)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i pairs = _mm_unpacklo_epi16(a, a);
    __m128i lanes = _mm_unpacklo_epi32(pairs, pairs);
    __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(out)), zero);
    __m128i r = _mm_add_epi16(Div255x8(_mm_mullo_epi16(colour, lanes)),
                              Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), lanes))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(r, r));
}
#endif

// MaskSpan for the few pixels (1 to 7) of a shape's edge, in blocks of four (a last one or two in a
// pair) without the span's set-up. The eight pixels from `out` must lie in the target: those past `n` are blended at
// coverage 0, which puts them back as they are.
inline void MaskEdge(Uint32* out, int n, const std::uint8_t* mask, Uint32 colour, unsigned a)
{
#if defined(KORVEND_RASTER_SSE2)
    if (n == 1) {
        // A lone pixel: its own blend, without the lanes' set-up.
        const Uint32 opaque = colour | 0xFF000000u;
        const unsigned c = a == 255 ? mask[0] : Mul255(mask[0], a);
        if (c == 255) *out = opaque;
        else if (c != 0) *out = Blend(*out, Spread(opaque), c);
        return;
    }
    std::uint64_t eight = 0;
    for (int k = 0; k < n; ++k) eight |= std::uint64_t(mask[k]) << (8 * k);
    if (a == 0 || eight == 0) return;
    const __m128i zero = _mm_setzero_si128();
    const __m128i wide = _mm_unpacklo_epi8(_mm_set1_epi32(int(colour | 0xFF000000u)), zero);
    for (int i = 0; i < n; i += 4, eight >>= 32) {
        __m128i coverage = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(Uint32(eight))), zero);
        if (a != 255) coverage = Div255x8(_mm_mullo_epi16(coverage, _mm_set1_epi16(short(a))));
        if (n - i <= 2) Blend2(out + i, wide, coverage);
        else Blend4(out + i, wide, coverage);
    }
#else
    Portable::MaskEdge(out, n, mask, colour, a);
#endif
}

// MaskSpan over any source of mask values, read strictly in order: Next() gives one value, Four()
// the next four (the first in the low byte; only the SSE2 loop asks for them).
template <typename Source>
void SourceSpan(Uint32* out, int n, Source& source, Uint32 colour, unsigned a)
{
#if !defined(KORVEND_RASTER_SSE2)
    Portable::SourceSpan(out, n, source, colour, a);
#else
    if (a == 0 || n <= 0) return;
    Uint32 opaque = colour | 0xFF000000u;
    int i = 0;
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
    // The rest, one pixel at a time.
    std::uint64_t spread = Spread(opaque);
    for (; i < n; ++i) {
        unsigned t = source.Next();
        if (t == 0) continue;
        unsigned c = a == 255 ? t : Mul255(t, a);
        if (c == 255) out[i] = opaque;
        else if (c != 0) out[i] = Blend(out[i], spread, c);
    }
#endif
}

} // namespace Engine::Raster
