/*
 * Redraws all its shapes from the object's position and the runtime clock on each call, keeping no
 * animation state between calls. One angle drives the hexagon, the dot and the wave, while the
 * star stands still.
 */
#include "samples/vector_shapes_sample.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

#include <cmath>
#include <vector>

namespace Samples {

void VectorShapesSample::Describe(Engine::FieldVisitor& v)
{
    v("radius", radius)("degreesPerSecond", degreesPerSecond)("outline", outline)("star", star)("dot", dot);
    v("sortingOrder", sortingOrder);
}

void VectorShapesSample::DrawShapes(Engine::ShapeDrawer& draw)
{
    Engine::Vec3 centre = transform().position();
    // At 40 degrees per second a full turn takes 9 seconds.
    float turn = float(runtime().time().time) * degreesPerSecond * Engine::Deg2Rad;
    auto around = [&](float r, float angle) {
        return Engine::Vec3{centre.x + r * std::cos(angle), centre.y + r * std::sin(angle), 0};
    };
    auto block = draw.Begin();

    std::vector<Engine::Vec3> hexagon;
    for (int i = 0; i < 6; ++i) hexagon.push_back(around(radius, turn + float(i) * Engine::Pi / 3));
    draw.Polyline(hexagon, true, 0.05f, outline);

    std::vector<Engine::Vec2> points;
    // Corner 0 points straight up at 0.62 of the radius, corner 1 lies 36 degrees further at 0.28,
    // and so on.
    for (int i = 0; i < 10; ++i) // clockwise, alternating outer and inner corners
        points.push_back(
            around(i % 2 ? radius * 0.28f : radius * 0.62f, Engine::Pi / 2 - float(i) * Engine::Pi / 5).XY());
    draw.Polygon(points, star);

    // The minus sign and 2.5 send the dot round against the hexagon, a lap in 3.6 seconds at the
    // default speed.
    draw.Disc(around(radius * 0.8f, -turn * 2.5f), radius * 0.1f, dot);

    std::vector<Engine::PolylinePoint> wave;
    // Includes 24, so u reaches exactly 1 and the wave spans the full width, two sine periods
    // long.
    for (int i = 0; i <= 24; ++i) {
        float u = float(i) / 24;
        float y = centre.y - radius - 0.3f + 0.12f * std::sin(u * 4 * Engine::Pi + turn * 3);
        Engine::Vec3 p{centre.x - radius + 2 * radius * u, y, 0};
        wave.push_back({p, Engine::Lerp(dot, outline, u)});
    }
    draw.Polyline(wave, false, 0.04f, Engine::Color::White());
}

} // namespace Samples
