/*
 * Turns the line's points into a screen mesh on each draw: they go to world space, get a colour by
 * distance travelled and are projected, then BuildPolyline thickens them.
 */
#include "engine/render/line_renderer.h"

namespace Engine {

void LineRenderer::Describe(FieldVisitor& v)
{
    v("positions", positions)("startColor", startColor)("endColor", endColor)("width", width);
    v("useWorldSpace", useWorldSpace)("loop", loop);
    DescribeDrawable(v);
}

void LineRenderer::SetPosition(int index, Vec3 position)
{
    if (index >= 0 && std::size_t(index) < positions.size()) positions[std::size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const
{
    return index >= 0 && std::size_t(index) < positions.size() ? positions[std::size_t(index)] : Vec3{};
}

void LineRenderer::Draw(Painter& painter)
{
    // Written as a negation so that a NaN width is refused too.
    if (positions.size() < 2 || !(width > 0)) return;
    // Kept from frame to frame, so that drawing allocates nothing.
    std::vector<Vec3>& world = _world;
    world.assign(positions.begin(), positions.end());
    if (!useWorldSpace)
        for (Vec3& p : world) p = transform().TransformPoint(p);
    // A loop's closing segment is not counted, so it blends from endColor back to startColor.
    float total = 0;
    for (std::size_t i = 1; i < world.size(); ++i) total += (world[i] - world[i - 1]).Length();
    _points.clear();
    float along = 0;
    for (std::size_t i = 0; i < world.size(); ++i) {
        if (i > 0) along += (world[i] - world[i - 1]).Length();
        // Points 0, 3 and 4 units along get t = 0, 0.75 and 1. With no length at all, the index
        // avoids dividing by zero.
        float t = total > 0 ? along / total : float(i) / float(world.size() - 1);
        _points.push_back({painter.ToScreen(world[i]), Lerp(startColor, endColor, t)});
    }
    _mesh.Clear();
    BuildPolyline(_points, loop, width * painter.PixelsPerUnit(), LineJoins::Miter, _mesh);
    _mesh.PaintInto(painter);
}

} // namespace Engine
