#pragma once
// What a frame's later opaque drawing covers, for the held frame's walk from its top shape down: a
// pixel that a later shape paints opaque (a value that does not depend on what lies beneath) ends
// the same whatever was drawn there before, so earlier shapes may leave it alone. Kept in bands of
// rows: a column of a band counts as covered only when every row of the band is. Shapes skip the
// bands of their box that are covered from side to side; the clear skips every covered run. Only
// the rasteriser's files include this.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Raster {

// Pixels [x0, x1) of a row.
struct Run {
    int x0 = 0, x1 = 0;
};

class CoverMap {
public:
    static constexpr int BandShift = 2, BandRows = 1 << BandShift;

    // All uncovered, for a target of this size.
    void Reset(int width, int height);
    // Rows are the target's, never negative: a shift, not a signed division.
    static int BandOf(int y) { return y >> BandShift; }
    // The band after the last whose rows [.., y1) include: a band reaching past the target counts
    // as whole, its rows beyond never drawn.
    int EndBand(int y1) const { return BandOf(y1 >= _height ? y1 + BandRows - 1 : y1); }
    // Columns [x0, x1) of band `band` (every one of its rows) are covered from now on.
    void Cover(int band, int x0, int x1);
    // For each band of [first, last]: whether `kept[band]` is set or all of columns [x0, x1) (not
    // empty) of it are covered, into out[band - first]. Returns how many are. The box's words and
    // masks are found once for all its bands.
    int CoveredBands(int first, int last, int x0, int x1, const std::uint8_t* kept, std::uint8_t* out) const;
    // The uncovered runs of [x0, x1) in band `band`, left to right, into `out`.
    void Uncovered(int band, int x0, int x1, std::vector<Run>& out) const;

private:
    // First column at or after `x` (before `limit`) whose bit is `covered`; `limit` when none.
    int Next(const std::uint64_t* row, int x, int limit, bool covered) const;

    int _height = 0;
    int _words = 0; // per band
    std::vector<std::uint64_t> _bits;
};

inline int CoverMap::CoveredBands(int first, int last, int x0, int x1, const std::uint8_t* kept,
                                  std::uint8_t* out) const
{
    const std::size_t words = std::size_t(_words);
    const int w0 = x0 >> 6, w1 = (x1 - 1) >> 6;
    const std::uint64_t head = ~std::uint64_t(0) << (x0 & 63);
    const std::uint64_t tail = ~std::uint64_t(0) >> (63 - ((x1 - 1) & 63));
    const std::uint64_t* row = _bits.data() + std::size_t(first) * words;
    int count = 0;
    if (w0 == w1) {
        // Most shapes lie within one word of columns.
        const std::uint64_t mask = head & tail;
        for (int band = first; band <= last; ++band, row += words) {
            const bool c = kept[band] || (row[w0] & mask) == mask;
            out[band - first] = c;
            count += c;
        }
        return count;
    }
    for (int band = first; band <= last; ++band, row += words) {
        bool c = (row[w0] & head) == head && (row[w1] & tail) == tail;
        for (int w = w0 + 1; w < w1 && c; ++w) c = row[w] == ~std::uint64_t(0);
        c = c || kept[band];
        out[band - first] = c;
        count += c;
    }
    return count;
}

// Which bands of one shape's box are covered, from the band of its first row. A null Visible (the
// shape is not held, or nothing covers it) draws everything.
struct Visible {
    const std::uint8_t* covered = nullptr;
    int firstBand = 0;
};

// Whether row y of a shape is left out.
inline bool Hidden(const Visible* seen, int y) { return seen && seen->covered[CoverMap::BandOf(y) - seen->firstBand]; }

} // namespace Engine::Raster
