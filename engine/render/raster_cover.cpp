/*
 * Stores one bit per column for each band, 64 columns to a word. Cover sets runs of bits, and
 * Uncovered finds the gaps by asking Next in turn for a clear bit and a set one. Bands and columns
 * are not checked against the size given to Reset, so callers must keep within it.
 */
#include "engine/render/raster_cover.h"

#include <algorithm>
#include <bit>

namespace Engine::Raster {

void CoverMap::Reset(int width, int height)
{
    _height = std::max(height, 0);
    _words = (std::max(width, 0) + 63) / 64;
    int bands = (std::max(height, 0) + BandRows - 1) / BandRows;
    _bits.assign(std::size_t(_words) * std::size_t(bands), 0);
}

void CoverMap::Cover(int band, int x0, int x1)
{
    if (x0 >= x1) return;
    std::uint64_t* row = _bits.data() + std::size_t(band) * std::size_t(_words);
    int first = x0 >> 6, last = (x1 - 1) >> 6;
    std::uint64_t head = ~std::uint64_t(0) << (x0 & 63);
    // For [60, 70), head holds bits 60 to 63 of word 0 and tail bits 0 to 5 of word 1.
    std::uint64_t tail = ~std::uint64_t(0) >> (63 - ((x1 - 1) & 63));
    if (first == last) {
        row[first] |= head & tail;
        return;
    }
    row[first] |= head;
    for (int w = first + 1; w < last; ++w) row[w] = ~std::uint64_t(0);
    row[last] |= tail;
}

int CoverMap::Next(const std::uint64_t* row, int x, int limit, bool covered) const
{
    int w = x >> 6;
    std::uint64_t bits = (covered ? row[w] : ~row[w]) & (~std::uint64_t(0) << (x & 63));
    while (bits == 0) {
        if (++w >= _words || w * 64 >= limit) return limit;
        bits = covered ? row[w] : ~row[w];
    }
    // The bit found may lie beyond limit in the same word, hence the min.
    return std::min(limit, w * 64 + std::countr_zero(bits));
}

void CoverMap::Uncovered(int band, int x0, int x1, std::vector<Run>& out) const
{
    out.clear();
    const std::uint64_t* row = _bits.data() + std::size_t(band) * std::size_t(_words);
    for (int x = x0; x < x1;) {
        int from = Next(row, x, x1, false);
        if (from >= x1) break;
        int to = Next(row, from, x1, true);
        out.push_back({from, to});
        x = to;
    }
}

} // namespace Engine::Raster
