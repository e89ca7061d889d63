#include "engine/render/raster_reuse.h"

#include <algorithm>

namespace Engine::Raster {

void KeptBands::Begin(int height, std::size_t shapes)
{
    const int bands = (std::max(height, 0) + CoverMap::BandRows - 1) / CoverMap::BandRows;
    if (bands != _bands) _lastValid = false;
    _bands = bands;
    _now.bands.clear();
    _now.bands.reserve(shapes);
    _now.bandHash.assign(std::size_t(bands), 0);
    _now.start.assign(std::size_t(bands) + 2, 0); // one past the bands for Add's changes of count
    _unsure.assign(std::size_t(bands), 0);
}

void KeptBands::Index(bool compare)
{
    Frame& f = _now;
    const std::size_t bands = std::size_t(_bands), shapes = f.bands.size();
    int* const start = f.start.data();
    // The changes of count summed to the counts, and those to each band's end.
    for (int b = 0, count = 0; b < int(bands); ++b) {
        count += start[b + 1];
        start[b + 1] = start[b] + count;
    }
    f.shapes.resize(std::size_t(start[bands]));
    // Filled from each band's end down, with the band's end as the cursor: it ends at the band's
    // start, one place up.
    int* const into = f.shapes.data();
    const Frame::Bands* const of = f.bands.data();
    std::uint64_t* const hash = f.bandHash.data();
    for (std::size_t i = shapes; i-- > 0;) {
        const std::uint64_t key = of[i].key;
        for (int band = of[i].first; band <= of[i].last; ++band) {
            into[--start[band + 1]] = int(i);
            // In order: the same keys otherwise ordered differ.
            hash[band] = (hash[band] ^ key) * 0x9E3779B97F4A7C15ull + 1;
        }
    }
    for (std::size_t b = 0; b < bands; ++b) start[b] = start[b + 1];
    start[bands] = int(f.shapes.size());

    _clean.assign(bands, 0);
    _cleanBands = 0;
    _candidates.clear();
    _matched.assign(shapes, -1);
    if (!compare) return;
    for (std::size_t b = 0; b < bands; ++b)
        if (!_unsure[b] && f.bandHash[b] == _last.bandHash[b] &&
            f.start[b + 1] - f.start[b] == _last.start[b + 1] - _last.start[b])
            _candidates.push_back(int(b));
}

} // namespace Engine::Raster
