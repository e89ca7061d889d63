#pragma once
// What a frame's later opaque drawing covers, for the held frame's walk from its top shape down: a
// pixel that a later shape paints opaque (a value that does not depend on what lies beneath) ends
// the same whatever was drawn there before, so earlier shapes may leave it alone. Kept in bands of
// rows: a column of a band counts as covered only when every row of the band is. Shapes skip the
// bands of their box that are covered from side to side; the clear skips every covered run. Only
// the rasteriser's files include this.

#include <cstdint>
#include <vector>

namespace Engine::Raster {

// Pixels [x0, x1) of a row.
struct Run {
    int x0 = 0, x1 = 0;
};

class CoverMap {
public:
    static constexpr int BandRows = 4;

    // All uncovered, for a target of this size.
    void Reset(int width, int height);
    static int BandOf(int y) { return y / BandRows; }
    // The band after the last whose rows [.., y1) include: a band reaching past the target counts
    // as whole, its rows beyond never drawn.
    int EndBand(int y1) const { return BandOf(y1 >= _height ? y1 + BandRows - 1 : y1); }
    // Columns [x0, x1) of band `band` (every one of its rows) are covered from now on.
    void Cover(int band, int x0, int x1);
    // Whether all of columns [x0, x1) (not empty) of band `band` are covered.
    bool Covered(int band, int x0, int x1) const;
    // The uncovered runs of [x0, x1) in band `band`, left to right, into `out`.
    void Uncovered(int band, int x0, int x1, std::vector<Run>& out) const;

private:
    // First column at or after `x` (before `limit`) whose bit is `covered`; `limit` when none.
    int Next(const std::uint64_t* row, int x, int limit, bool covered) const;

    int _height = 0;
    int _words = 0; // per band
    std::vector<std::uint64_t> _bits;
};

// Which bands of one shape's box are covered, from the band of its first row. A null Visible (the
// shape is not held, or nothing covers it) draws everything.
struct Visible {
    const std::uint8_t* covered = nullptr;
    int firstBand = 0;
};

// Whether row y of a shape is left out.
inline bool Hidden(const Visible* seen, int y) { return seen && seen->covered[CoverMap::BandOf(y) - seen->firstBand]; }

} // namespace Engine::Raster
