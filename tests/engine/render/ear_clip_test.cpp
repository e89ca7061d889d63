// Ear clipping covers exactly the polygon: every sample point inside lies in exactly one triangle,
// every point outside in none, and the triangle areas add up to the polygon's.

#include "engine/render/ear_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive when the three run counter-clockwise,
// zero when they lie on one line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counts how many edges a ray going right from p crosses; an odd count means inside, whichever way
// the outline runs. Comparing both ends with the same strict test counts a shared corner once and
// skips level edges, which would otherwise divide by zero.
bool InsidePolygon(Vec2 p, const std::vector<Vec2>& poly)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vec2 a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Works only for counter-clockwise corners. A point on an edge counts as outside, so the samples
// have to avoid edges.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c)
{
    return Cross(a, b, p) > 0 && Cross(b, c, p) > 0 && Cross(c, a, p) > 0;
}

std::vector<Vec2> Reversed(std::vector<Vec2> v)
{
    std::reverse(v.begin(), v.end());
    return v;
}

struct PolygonCase {
    std::string name;
    std::vector<Vec2> points;
};

std::vector<PolygonCase> Cases()
{
    std::vector<Vec2> arrow{{-1, -1}, {-1, 3}, {1, 1}, {1, -1}}; // the shapes test's polygon
    std::vector<Vec2> ell{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vec2> comb{{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1},
                           {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vec2> star;
    // Ten corners 36 degrees apart, alternating between radius 1 and 0.4, make a five-pointed star
    // with a concave corner between each two tips.
    for (int i = 0; i < 10; ++i) {
        float angle = float(i) * Pi / 5, radius = i % 2 ? 0.4f : 1.0f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    // (1, 0) lies on the straight bottom edge, while (1, 1) is a concave notch in the top.
    std::vector<Vec2> withCollinear{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}};
    return {{"arrow", arrow},
            {"arrow clockwise", Reversed(arrow)},
            {"L", ell},
            {"comb", comb},
            {"star clockwise", Reversed(star)},
            {"star", star},
            {"collinear point", withCollinear}};
}

TEST(EarClip, ConcaveAndConvexPolygonsAreCoveredExactlyOnce)
{
    for (const PolygonCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> indices = TriangulatePolygon(c.points);
        ASSERT_EQ(indices.size() % 3, 0u);
        // Collinear points dropped on the way save triangles; there are never more than n - 2.
        EXPECT_LE(indices.size() / 3, c.points.size() - 2);

        float area = 0;
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            float twice = Cross(c.points[std::size_t(indices[i])], c.points[std::size_t(indices[i + 1])],
                                c.points[std::size_t(indices[i + 2])]);
            // InsideTriangle below depends on this winding; a clockwise triangle would seem to
            // cover nothing.
            EXPECT_GT(twice, 0) << "triangle " << i / 3 << " is not counter-clockwise";
            area += twice * 0.5f;
        }
        // The outline's signed area is negative when it runs clockwise, hence the absolute value.
        // For the L both sides come to 5.
        EXPECT_NEAR(area, std::fabs(SignedArea2(c.points)) * 0.5f, 1e-4f);

        // Odd offsets keep the samples off every edge.
        int wrong = 0;
        // The grid reaches beyond each outline on all sides, so triangles that spill outside are
        // caught too.
        for (float x = -3.013f; x < 6; x += 0.0731f)
            for (float y = -3.007f; y < 4; y += 0.0677f) {
                Vec2 p{x, y};
                int covering = 0;
                for (std::size_t i = 0; i < indices.size(); i += 3)
                    covering +=
                        InsideTriangle(p, c.points[std::size_t(indices[i])], c.points[std::size_t(indices[i + 1])],
                                       c.points[std::size_t(indices[i + 2])]);
                // Overlaps and gaps of equal size would cancel out in the area sum; counting the
                // triangles over each point reveals them.
                if (covering != (InsidePolygon(p, c.points) ? 1 : 0)) wrong++;
            }
        EXPECT_EQ(wrong, 0) << "sample points covered the wrong number of times";
    }
}

TEST(EarClip, OutlinesWithoutAreaGiveNoTriangles)
{
    // No points, too few points, points on one line and coinciding points each have to give an
    // empty list.
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{}).empty());
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}}).empty());
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}).empty());
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>{{1, 1}, {1, 1}, {1, 1}}).empty());
}

} // namespace
} // namespace Engine
