#include "engine/render/ear_clip.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c, float eps)
{
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

} // namespace

float SignedArea2(std::span<const Vec2> polygon)
{
    float sum = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

std::vector<int> TriangulatePolygon(std::span<const Vec2> polygon)
{
    std::vector<int> out;
    if (polygon.size() < 3) return out;
    float area = SignedArea2(polygon);
    if (!std::isfinite(area) || std::fabs(area) <= 1e-12f) return out;

    // The remaining outline, counter-clockwise.
    std::vector<int> ring(polygon.size());
    std::iota(ring.begin(), ring.end(), 0);
    if (area < 0) std::reverse(ring.begin(), ring.end());

    // Tolerances scale with the polygon, so tiny and huge outlines behave alike.
    float eps = std::fabs(area) * 1e-7f;
    out.reserve((polygon.size() - 2) * 3);
    std::size_t misses = 0;
    std::size_t i = 0;
    while (ring.size() > 3) {
        std::size_t n = ring.size();
        std::size_t ip = (i + n - 1) % n, in = (i + 1) % n;
        Vec2 a = polygon[std::size_t(ring[ip])], b = polygon[std::size_t(ring[i])], c = polygon[std::size_t(ring[in])];
        float turn = Cross(a, b, c);
        bool ear = false;
        if (std::fabs(turn) <= eps) {
            // A collinear point adds nothing: drop it.
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            misses = 0;
            if (i >= ring.size()) i = 0;
            continue;
        }
        if (turn > 0) {
            ear = true;
            for (std::size_t k = 0; k < n && ear; ++k) {
                if (k == ip || k == i || k == in) continue;
                Vec2 p = polygon[std::size_t(ring[k])];
                if (p == a || p == b || p == c) continue; // a repeated vertex of a touching outline
                if (InTriangle(p, a, b, c, eps)) ear = false;
            }
        }
        // No ear in a whole round means the outline crosses itself: clip anyway so it ends.
        if (ear || misses > n) {
            out.insert(out.end(), {ring[ip], ring[i], ring[in]});
            if (turn < 0) std::swap(out[out.size() - 1], out[out.size() - 2]);
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            misses = 0;
            if (i >= ring.size()) i = 0;
        } else {
            misses++;
            i = (i + 1) % n;
        }
    }
    Vec2 a = polygon[std::size_t(ring[0])], b = polygon[std::size_t(ring[1])], c = polygon[std::size_t(ring[2])];
    float turn = Cross(a, b, c);
    if (turn > eps) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    else if (turn < -eps) out.insert(out.end(), {ring[0], ring[2], ring[1]});
    return out;
}

} // namespace Engine
