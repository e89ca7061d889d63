#pragma once
// LineRenderer: a line through two or more points, `width` world units thick, its colour running
// from `startColor` at the first point to `endColor` at the last (by length along the line).

#include "engine/render/drawable.h"
#include "engine/render/mesh_builder.h"

#include <vector>

namespace Engine {

class LineRenderer : public Drawable {
    KORVEND_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions{Vec3{0, 0, 0}, Vec3{1, 0, 0}};
    Color startColor = Color::White();
    Color endColor = Color::White();
    float width = 0.1f;
    bool useWorldSpace = true; // false: the points are in the object's local space
    bool loop = false;         // joins the last point back to the first

    void Describe(FieldVisitor& v) override;
    void Draw(Painter& painter) override;

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count) { positions.resize(std::size_t(count > 0 ? count : 0)); }
    // Out-of-range indices are ignored (read as the origin).
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    void SetColors(Color start, Color end)
    {
        startColor = start;
        endColor = end;
    }

private:
    std::vector<Vec3> _world;
    std::vector<LinePoint> _points;
    MeshBuilder _mesh;
};

} // namespace Engine
