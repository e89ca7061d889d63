/*
 * Draws a polyline, a disc and a polygon inside one drawing block. The disc follows the object's
 * position and rotation, while the other two use fixed coordinates.
 */
#include "player/shapes_test.h"

#include "engine/core/transform.h"

namespace Korvend::Player {

void Test::DrawShapes(Engine::ShapeDrawer& draw)
{
    // The block hands the shapes over and restores the style however this returns.
    auto block = draw.Begin();

    const Engine::Color white = Engine::Color::White();
    // Four corners are enough: the `true` passed below closes the outline from the last back to
    // the first.
    const Engine::PolylinePoint square[] = {
        {{-1, -1, 0}, white}, {{-1, 1, 0}, white}, {{1, 1, 0}, white}, {{1, -1, 0}, white}};
    draw.Polyline(square, true, 0.1f, {1, 0, 0, 1});

    draw.Disc(transform().position(), transform().rotation(), {0.5f, 0.5f, 0.5f, 1});

    // Set after the square and the disc, so only the polygon is drawn under these settings.
    draw.style().lineGeometry = Engine::LineGeometry::Volumetric3D;
    draw.style().thicknessSpace = Engine::ThicknessSpace::Pixels;
    draw.style().thickness = 4;

    const Engine::Vec2 arrow[] = {{-1, -1}, {-1, 3}, {1, 1}, {1, -1}};
    draw.Polygon(arrow, {0, 1, 0, 1});
}

} // namespace Korvend::Player
