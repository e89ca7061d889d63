// The polyline builder's quads: each segment's four corners and its two triangles in the order the
// painter makes a quad, so that the rasteriser takes an unturned one for the rectangle it is.

#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

TEST(MeshBuilder, EachSegmentIsAQuadOfItsOwnCornersAfterWhatTheMeshHeld)
{
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 0.5f};
    const std::vector<std::vector<LinePoint>> lines = {
        {{{10, 10}, red}, {{10, 50}, blue}, {{10, 90}, red}},     // straight up: no joins
        {{{100, 20}, blue}, {{140, 20}, red}, {{140, 60}, blue}}, // a bend: a join after the quads
    };
    MeshBuilder mesh;
    for (const auto& line : lines) {
        const std::size_t vertices = mesh.vertices.size(), indices = mesh.indices.size();
        BuildPolyline(line, false, 4, LineJoins::Miter, mesh);
        ASSERT_GE(mesh.indices.size(), indices + 6 * (line.size() - 1));
        for (std::size_t s = 0; s + 1 < line.size(); ++s) {
            SCOPED_TRACE(::testing::Message()
                         << "segment " << s << " from " << line[s].position.x << ", " << line[s].position.y);
            const Vec2 p0 = line[s].position, p1 = line[s + 1].position;
            const Vec2 d = (p1 - p0).Normalized(), offset = Vec2{-d.y, d.x} * 2;
            const Vec2 corners[4] = {p0 + offset, p0 - offset, p1 - offset, p1 + offset};
            const int order[6] = {0, 1, 2, 0, 2, 3};
            for (int k = 0; k < 6; ++k) {
                const int index = mesh.indices[indices + 6 * s + std::size_t(k)];
                ASSERT_GE(index, int(vertices));
                ASSERT_LT(std::size_t(index), mesh.vertices.size());
                const PaintVertex& v = mesh.vertices[std::size_t(index)];
                EXPECT_EQ(v.position, corners[order[k]]) << "corner " << k;
                const SDL_Color want = ToSdlColor(line[s + (order[k] >= 2 ? 1 : 0)].color);
                EXPECT_EQ(v.color.a, want.a) << "corner " << k;
                EXPECT_EQ(v.color.r, want.r) << "corner " << k;
            }
        }
    }
    EXPECT_GT(mesh.indices.size(), 6u * 4) << "the bend's join";
}

} // namespace
} // namespace Engine
