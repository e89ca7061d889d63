/*
 * Turns polylines, discs and polygons into triangles in one shared mesh, which is painted when the
 * outermost block closes. Each shape first passes Ready, since the code after it uses the painter
 * without a null check. Points are projected to the screen as they are added, so the painter must
 * be set before a shape is drawn and still be set when the block closes.
 */
#include "engine/render/shape_drawer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/ear_clip.h"

#include <cmath>

namespace Engine {

ShapeDrawer::Block::~Block()
{
    // A moved-from block holds null, so each Begin is matched by one End.
    if (_drawer) _drawer->End();
}

ShapeDrawer::Block ShapeDrawer::Begin()
{
    _styles.push_back(_style);
    return Block(this);
}

void ShapeDrawer::End()
{
    if (_styles.empty()) return;
    _style = _styles.back();
    _styles.pop_back();
    // An inner block only restores its style; its triangles wait in the mesh for the outermost
    // close.
    if (!_styles.empty()) return;
    _blocksClosed++;
    if (_painter && !_mesh.Empty()) _mesh.PaintInto(*_painter);
    _mesh.Clear();
}

bool ShapeDrawer::Ready(const char* what)
{
    if (InBlock() && _painter) return true;
    // Logged once per drawer, so a shape refused every frame does not flood the log.
    if (!_warnedOutside) {
        _warnedOutside = true;
        Log::Error(std::string("Shapes: ") + what + " of '" + (_owner ? _owner->Path() : std::string()) + "' drawn " +
                   (InBlock() ? "outside the renderer's drawing pass" : "outside a Begin() block") + "; skipped");
    }
    return false;
}

float ShapeDrawer::ThicknessPixels(float thickness) const
{
    return _style.thicknessSpace == ThicknessSpace::Pixels ? thickness : thickness * _painter->PixelsPerUnit();
}

void ShapeDrawer::Polyline(std::span<const PolylinePoint> points, bool closed, float thickness, Color color)
{
    if (!Ready("a polyline")) return;
    _points.clear();
    for (const PolylinePoint& p : points) _points.push_back({_painter->ToScreen(p.position), p.color * color});
    BuildPolyline(_points, closed, ThicknessPixels(thickness), _style.joins, _mesh);
}

void ShapeDrawer::Polyline(std::span<const PolylinePoint> points, bool closed)
{
    Polyline(points, closed, _style.thickness, _style.color);
}

void ShapeDrawer::Polyline(std::span<const Vec3> points, bool closed, float thickness, Color color)
{
    if (!Ready("a polyline")) return;
    _points.clear();
    for (Vec3 p : points) _points.push_back({_painter->ToScreen(p), color});
    BuildPolyline(_points, closed, ThicknessPixels(thickness), _style.joins, _mesh);
}

void ShapeDrawer::Disc(Vec3 position, Quat rotation, float radius, Color color)
{
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!Ready("a disc") || !(radius > 0)) return;
    int segments = CircleSegments(radius * _painter->PixelsPerUnit());
    _rim.clear();
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * Pi * float(i) / float(segments);
        Vec3 local{std::cos(angle) * radius, std::sin(angle) * radius, 0};
        _rim.push_back(_painter->ToScreen(position + rotation * local));
    }
    BuildFan(_painter->ToScreen(position), _rim, color, _mesh);
}

void ShapeDrawer::Polygon(std::span<const Vec2> points, Color color)
{
    if (!Ready("a polygon")) return;
    std::vector<int> triangles = TriangulatePolygon(points);
    if (triangles.empty()) return;
    SDL_Color c = ToSdlColor(color);
    // Triangle indices count from this polygon's first point, but the mesh may already hold other
    // shapes: with 4 vertices there, triangle 0, 1, 2 becomes 4, 5, 6. Take the base before adding
    // points.
    int base = int(_mesh.vertices.size());
    for (Vec2 p : points) _mesh.Add(_painter->ToScreen(Vec3{p.x, p.y, 0}), c);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
        _mesh.Triangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]);
}

} // namespace Engine
