// The held frame asks a whole box of bands at once whether it is covered; every answer must be the
// one of looking at each column of each band, whatever the box's columns (within a word, across
// words, at the words' edges) and whichever bands are kept.

#include "engine/render/raster_cover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace Engine::Raster {
namespace {

TEST(CoverMap, CoveredBandsAnswersAsEveryColumnOfEachBand)
{
    constexpr int W = 203, H = 47; // four words of columns, the last part full; a part band at the bottom
    constexpr int Bands = (H + CoverMap::BandRows - 1) / CoverMap::BandRows;
    std::mt19937 random(7);
    auto below = [&](int n) { return int(random() % unsigned(n)); };
    for (int map = 0; map < 40; ++map) {
        CoverMap cover;
        cover.Reset(W, H);
        std::vector<std::uint8_t> grid(std::size_t(Bands * W)); // the same, a byte a column
        // Runs of every length, most at or near the words' edges where a mask could be off by one.
        for (int k = 0; k < 30; ++k) {
            const int edge = 64 * below(4) + below(5) - 2;
            const int x0 = std::clamp(k % 2 ? edge : below(W), 0, W - 1);
            const int x1 = std::min(W, x0 + 1 + below(k % 3 ? 8 : 150));
            const int band = below(Bands);
            cover.Cover(band, x0, x1);
            for (int x = x0; x < x1; ++x) grid[std::size_t(band * W + x)] = 1;
        }
        std::vector<std::uint8_t> kept(Bands);
        for (auto& k : kept) k = below(6) == 0;
        for (int box = 0; box < 200; ++box) {
            const int x0 = box % 4 ? below(W) : 64 * below(4) - below(2);
            const int x1 = std::min(W, std::max(x0, 0) + 1 + below(box % 2 ? 10 : W));
            const int first = below(Bands), last = std::min(Bands - 1, first + below(5));
            // Room for every band, so that a write past the box's bands shows as a changed byte.
            std::vector<std::uint8_t> out(std::size_t(Bands), 2);
            const int count = cover.CoveredBands(first, last, std::max(x0, 0), x1, kept.data(), out.data());
            int expected = 0;
            for (int band = first; band <= last; ++band) {
                bool covered = true;
                for (int x = std::max(x0, 0); x < x1; ++x) covered = covered && grid[std::size_t(band * W + x)];
                covered = covered || kept[std::size_t(band)];
                expected += covered;
                EXPECT_EQ(out[std::size_t(band - first)], covered)
                    << "map " << map << ", columns [" << std::max(x0, 0) << ", " << x1 << "), band " << band;
            }
            EXPECT_EQ(count, expected);
            for (int i = last - first + 1; i < Bands; ++i) EXPECT_EQ(out[std::size_t(i)], 2) << "band " << first + i;
        }
    }
}

} // namespace
} // namespace Engine::Raster
