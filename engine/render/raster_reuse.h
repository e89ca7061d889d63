#pragma once
// Which bands of rows a held frame may leave as the last frame drew them. A frame that starts with
// the opaque clear over the whole target gives each band the same pixels whenever the same shapes,
// in the same order, touch it: so a band whose shapes are exactly those of the last frame, on a
// target nobody else wrote since, is already right. A key of each shape finds the bands that may be
// the same; the caller's exact comparison of the shapes decides. Only the rasteriser's files
// include this.

#include "engine/render/raster_cover.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine::Raster {

class KeptBands {
public:
    // A new frame's shapes (about `shapes` of them) on a target of `height` rows.
    void Begin(int height, std::size_t shapes);
    // The frame's next shape, touching rows [y0, y1) (not empty); equal shapes have equal keys. Not
    // `sure`: its pixels may differ from an equal shape's (texels of unknown content), so the bands
    // it touches are drawn.
    void Add(std::uint64_t key, int y0, int y1, bool sure);
    // Ends the frame: with `startsClear` and a last frame that did too, the bands whose shapes are
    // the last frame's, as `same(shape, lastShape)` (indices in the order added) finds them. The
    // frame becomes the last.
    template <typename Same>
    void End(bool startsClear, Same&& same);
    // The target was written by other means: nothing from earlier frames holds.
    void Forget() { _lastValid = false; }

    bool Clean(int band) const { return _clean[std::size_t(band)] != 0; }
    const std::uint8_t* clean() const { return _clean.data(); }
    std::size_t cleanBands() const { return _cleanBands; }

private:
    struct Frame {
        struct Bands {
            int first, last;
            std::uint64_t key;
        };
        std::vector<Bands> bands; // each shape's
        // Each band's shapes in order: shapes[start[b] .. start[b + 1]), and a hash of their keys
        // (last to first).
        std::vector<int> start, shapes;
        std::vector<std::uint64_t> bandHash;
    };
    // Bands of the same hash and count as the last frame's, and where a band's shapes start.
    void Index(bool compare);

    int _bands = 0;
    Frame _now, _last;
    std::vector<std::uint8_t> _unsure; // this frame's
    std::vector<int> _candidates;      // bands that may be the last frame's
    std::vector<int> _matched;         // per shape, the last frame's shape found equal to it, or -1
    std::vector<std::uint8_t> _clean;
    std::size_t _cleanBands = 0;
    bool _lastValid = false;
};

inline void KeptBands::Add(std::uint64_t key, int y0, int y1, bool sure)
{
    const int first = CoverMap::BandOf(y0), last = CoverMap::BandOf(y1 - 1);
    _now.bands.push_back({first, last, key});
    // Where each band's count of shapes changes, two places a shape: Index sums them up.
    ++_now.start[std::size_t(first) + 1];
    --_now.start[std::size_t(last) + 2];
    if (!sure)
        for (int band = first; band <= last; ++band) _unsure[std::size_t(band)] = 1;
}

template <typename Same>
void KeptBands::End(bool startsClear, Same&& same)
{
    const bool compare = startsClear && _lastValid;
    Index(compare);
    for (int band : _candidates) {
        const std::size_t b = std::size_t(band);
        const int* now = _now.shapes.data() + _now.start[b];
        const int* last = _last.shapes.data() + _last.start[b];
        const int n = _now.start[b + 1] - _now.start[b];
        bool equal = true;
        for (int k = 0; k < n && equal; ++k) {
            // A tall shape is in many bands: compared once.
            int& m = _matched[std::size_t(now[k])];
            if (m == last[k]) continue;
            equal = same(now[k], last[k]);
            if (equal && m < 0) m = last[k];
        }
        if (equal) {
            _clean[b] = 1;
            ++_cleanBands;
        }
    }
    _lastValid = startsClear;
    std::swap(_now, _last);
}

} // namespace Engine::Raster
