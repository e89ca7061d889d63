#include "engine/render/raster_reuse.h"

#include <algorithm>

namespace Engine::Raster {

void KeptBands::Begin(int height)
{
    const int bands = (std::max(height, 0) + CoverMap::BandRows - 1) / CoverMap::BandRows;
    if (bands != _bands) _lastValid = false;
    _bands = bands;
    _now.firstBand.clear();
    _now.lastBand.clear();
    _now.bandHash.assign(std::size_t(bands), 0);
    _now.start.assign(std::size_t(bands) + 1, 0);
    _unsure.assign(std::size_t(bands), 0);
}

void KeptBands::Index(bool compare)
{
    Frame& f = _now;
    const std::size_t bands = std::size_t(_bands), shapes = f.firstBand.size();
    for (std::size_t b = 0; b < bands; ++b) f.start[b + 1] += f.start[b];
    f.shapes.resize(std::size_t(f.start[bands]));
    // Filled from each band's end down, with the band's end as the cursor: it ends at the band's
    // start, one place up.
    for (std::size_t i = shapes; i-- > 0;)
        for (int band = f.firstBand[i]; band <= f.lastBand[i]; ++band)
            f.shapes[std::size_t(--f.start[std::size_t(band) + 1])] = int(i);
    for (std::size_t b = 0; b < bands; ++b) f.start[b] = f.start[b + 1];
    f.start[bands] = int(f.shapes.size());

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
