#pragma once
// VectorShapesSample: immediate-mode shapes around its object, redrawn every frame: a turning
// hexagon outline (closed polyline), a five-pointed star (a concave polygon), a dot (disc) circling
// the star, and a wave (open polyline with a colour gradient) below them.

#include "engine/core/component.h"
#include "engine/render/shape_drawer.h"

namespace Samples {

class VectorShapesSample : public Engine::Component, public Engine::IDrawShapes {
    KORVEND_COMPONENT(VectorShapesSample)
public:
    float radius = 0.8f;
    float degreesPerSecond = 40;
    Engine::Color outline{0.69f, 0.52f, 0.96f, 1};
    Engine::Color star{0.95f, 0.65f, 0.25f, 1};
    Engine::Color dot{0.36f, 0.78f, 1, 1};
    int sortingOrder = 0;

    void Describe(Engine::FieldVisitor& v) override;
    void DrawShapes(Engine::ShapeDrawer& draw) override;
    int ShapesSortingOrder() const override { return sortingOrder; }
};

} // namespace Samples
