// The rasteriser's pixel runs against the one-pixel arithmetic they stand for: whatever the run's
// length, its alignment and whichever instruction set draws it, every pixel must come out exactly
// as Blend and Put give it.

#include "engine/render/raster_spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine::Raster {
namespace {

std::vector<Uint32> Background(int n)
{
    std::vector<Uint32> out(std::size_t(n) + 1); // one past the run, which must stay untouched
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = 0xFF000000u | Uint32(i * 2654435761u) >> 8;
    return out;
}

// Pixel i of a reference run covered by `coverage` (0..255) under `colour`.
Uint32 Reference(Uint32 dst, Uint32 colour, unsigned coverage)
{
    if (coverage == 0) return dst;
    if (coverage == 255) return colour | 0xFF000000u;
    return Blend(dst, Spread(colour | 0xFF000000u), coverage);
}

// Mask values that mix transparent, opaque and partial runs of every length up to eight and more.
std::uint8_t MaskAt(int i)
{
    static constexpr std::uint8_t pattern[] = {0,   0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 7,   128, 254, 1,
                                               255, 0, 0, 0, 0,   0,   0,   0,   0,   200, 255, 255, 255, 255, 90,  0};
    return pattern[std::size_t(i) % sizeof pattern];
}

// The runs the rasteriser calls (SSE2 or AVX2 where the build has them) and the portable loops
// that stand in for them elsewhere, so that both are checked on every machine.
struct Spans {
    const char* name;
    void (*color)(Uint32*, int, Uint32, unsigned);
    void (*mask)(Uint32*, int, const std::uint8_t*, Uint32, unsigned);
    void (*indexed)(Uint32*, int, const std::uint8_t*, const int*, Uint32, unsigned);
    void (*pixels)(Uint32*, int, const Uint32*);
    void (*edge)(Uint32*, int, const std::uint8_t*, Uint32, unsigned);
};

const Spans Implementations[] = {
    {"in use", ColorSpan, MaskSpan, MaskSpan, PixelSpan, MaskEdge},
    {"portable", Portable::ColorSpan, Portable::MaskSpan,
     [](Uint32* out, int n, const std::uint8_t* texels, const int* columns, Uint32 colour, unsigned a) {
         struct {
             const std::uint8_t* texels;
             const int* columns;
             unsigned Next() { return texels[*columns++]; }
         } source{texels, columns};
         Portable::SourceSpan(out, n, source, colour, a);
     },
     Portable::PixelSpan, Portable::MaskEdge},
};

// Every length up to 40, and around the portable loops' passes of 64.
std::vector<int> Lengths()
{
    std::vector<int> out;
    for (int n = 0; n <= 40; ++n) out.push_back(n);
    for (int n : {63, 64, 65, 129}) out.push_back(n);
    return out;
}

TEST(RasterSpans, EveryRunDrawsAsItsPixelsOneByOne)
{
    const Uint32 colour = 0x00C87830u; // alpha ignored by the runs
    for (const Spans& spans : Implementations)
        for (int n : Lengths())
            for (unsigned a : {0u, 1u, 77u, 128u, 254u, 255u}) {
                SCOPED_TRACE(testing::Message() << spans.name << ": " << n << " pixels at coverage " << a);
                std::vector<Uint32> base = Background(n);

                std::vector<Uint32> out = base;
                spans.color(out.data(), n, colour, a);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(out[std::size_t(i)], Reference(base[std::size_t(i)], colour, a)) << "colour, pixel " << i;
                EXPECT_EQ(out[std::size_t(n)], base[std::size_t(n)]);

                std::vector<std::uint8_t> mask(std::size_t(n) + 8);
                std::vector<int> columns(std::size_t(n) + 1);
                for (int i = 0; i < int(mask.size()); ++i) mask[std::size_t(i)] = MaskAt(i + n);
                for (int i = 0; i <= n; ++i) columns[std::size_t(i)] = (i * 5 + n) % int(mask.size()); // any order
                std::vector<Uint32> direct = base, indexed = base;
                spans.mask(direct.data(), n, mask.data(), colour, a);
                spans.indexed(indexed.data(), n, mask.data(), columns.data(), colour, a);
                for (int i = 0; i < n; ++i) {
                    unsigned m = mask[std::size_t(i)], mi = mask[std::size_t(columns[std::size_t(i)])];
                    ASSERT_EQ(direct[std::size_t(i)], Reference(base[std::size_t(i)], colour, Mul255(m, a)))
                        << "mask, pixel " << i;
                    ASSERT_EQ(indexed[std::size_t(i)], Reference(base[std::size_t(i)], colour, Mul255(mi, a)))
                        << "indexed mask, pixel " << i;
                }
                EXPECT_EQ(direct[std::size_t(n)], base[std::size_t(n)]);
                EXPECT_EQ(indexed[std::size_t(n)], base[std::size_t(n)]);
            }
}

// Fills and edges write in blocks that may overlap the run or reach past it: a fill must set its own
// pixels only, and an edge's block must give the pixels past the edge back exactly as they were.
TEST(RasterSpans, FillsAndEdgeBlocksChangeTheirOwnPixelsOnly)
{
    for (int n : Lengths()) {
        std::vector<Uint32> base = Background(n), out = base;
        FillSpan(out.data(), n, 0xFF102030u);
        for (int i = 0; i < n; ++i) ASSERT_EQ(out[std::size_t(i)], 0xFF102030u) << n << " pixels, pixel " << i;
        EXPECT_EQ(out[std::size_t(n)], base[std::size_t(n)]) << n << " pixels";
    }
    const Uint32 colour = 0x0040E010u;
    for (const Spans& spans : Implementations)
        for (int n = 1; n <= 7; ++n)
            for (int offset : {0, 3, 9, 17, 25, 40 - n}) // the last: the edge ends where its mask does
                for (unsigned a : {0u, 90u, 255u}) {
                    SCOPED_TRACE(testing::Message() << spans.name << ": " << n << " pixels of mask from " << offset
                                                    << " at coverage " << a);
                    std::vector<std::uint8_t> mask(40);
                    for (int i = 0; i < 40; ++i) mask[std::size_t(i)] = MaskAt(i);
                    std::vector<Uint32> base = Background(8), out = base;
                    spans.edge(out.data(), n, mask.data() + offset, colour, a);
                    for (int i = 0; i < 8; ++i) {
                        Uint32 expected =
                            i < n ? Reference(base[std::size_t(i)], colour, Mul255(mask[std::size_t(offset + i)], a))
                                  : base[std::size_t(i)];
                        ASSERT_EQ(out[std::size_t(i)], expected) << "pixel " << i;
                    }
                }
}

TEST(RasterSpans, PixelRunsDrawEachColourAsPutDoes)
{
    for (const Spans& spans : Implementations)
        for (int n : Lengths()) {
            std::vector<Uint32> base = Background(n), colours(std::size_t(n) + 1);
            for (int i = 0; i <= n; ++i)
                colours[std::size_t(i)] = Uint32(MaskAt(i * 3)) << 24 | (0x3080F0u ^ Uint32(i * 977));
            std::vector<Uint32> out = base, expected = base;
            spans.pixels(out.data(), n, colours.data());
            for (int i = 0; i < n; ++i) Put(&expected[std::size_t(i)], colours[std::size_t(i)]);
            EXPECT_EQ(out, expected) << spans.name << ": " << n << " pixels";
        }
}

// The portable short runs blend a whole four, or two: their own pixels as Put draws them, the ones
// after exactly as they were.
TEST(RasterSpans, ShortPixelRunsInBlocksChangeTheirOwnPixelsAsPutDoes)
{
    for (int n = 2; n <= 7; ++n)
        for (int offset = 0; offset < 32; ++offset) { // every alignment of the pattern, its gaps included
            std::vector<Uint32> base = Background(8), colours(8);
            for (int i = 0; i < 8; ++i)
                colours[std::size_t(i)] = Uint32(MaskAt(offset + i)) << 24 | (0x3080F0u ^ Uint32(i * 977));
            std::vector<Uint32> out = base, expected = base;
            Portable::PixelEdge(out.data(), n, colours.data());
            for (int i = 0; i < n; ++i) Put(&expected[std::size_t(i)], colours[std::size_t(i)]);
            EXPECT_EQ(out, expected) << n << " pixels from " << offset;
        }
}

// The runs divide by 255 with a high multiplication instead of Blend's shifts: it must give
// floor(v / 255) for every product of two bytes, in the portable loops and in the SIMD lanes.
TEST(RasterSpans, DivisionBy255IsExactForEveryProductOfTwoBytes)
{
    for (unsigned v = 0; v <= 255 * 255; ++v) {
        ASSERT_EQ(Portable::Over255(std::uint16_t(v)), v / 255) << v;
#if defined(KORVEND_RASTER_SSE2)
        auto lanes = Uint32(_mm_cvtsi128_si32(Div255x8(_mm_set1_epi16(short(v)))));
        ASSERT_EQ(lanes, (v / 255) * 0x00010001u) << v;
#endif
    }
}

// Whole passes that are transparent or opaque take the shortcuts; their neighbours still blend.
TEST(RasterSpans, PortablePassesOfOneCoverageAreSkippedOrFilled)
{
    const Uint32 colour = 0x00102030u;
    const int n = 3 * Portable::Chunk;
    std::vector<std::uint8_t> mask(std::size_t(n), 0);
    std::fill(mask.begin() + Portable::Chunk, mask.begin() + 2 * Portable::Chunk, 255);
    mask[std::size_t(n - 1)] = 100;
    std::vector<Uint32> base = Background(n), out = base;
    Implementations[1].mask(out.data(), n, mask.data(), colour, 255);
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(out[std::size_t(i)], Reference(base[std::size_t(i)], colour, mask[std::size_t(i)])) << "pixel " << i;
}

} // namespace
} // namespace Engine::Raster
