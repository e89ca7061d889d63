#pragma once
// TrailRenderer: a ribbon behind a moving object. It records the object's world position after each
// frame's movement (late per-frame), keeps each point for `time` seconds of game time, and fades from
// `startColor` at the object to `endColor` at the oldest point.

#include "engine/render/drawable.h"
#include "engine/render/mesh_builder.h"

#include <deque>
#include <vector>

namespace Engine {

class TrailRenderer : public Drawable {
    KORVEND_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;               // seconds a point stays
    float width = 0.1f;              // world units
    float minVertexDistance = 0.05f; // world units between recorded points
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    bool emitting = true; // false: no new points; the old ones still fade

    void Describe(FieldVisitor& v) override;
    void LateUpdate() override;
    void Draw(Painter& painter) override;

    // Forgets every point (a pooled object moved to a new place draws no streak from the old one).
    void Clear() { _points.clear(); }
    std::size_t pointCount() const { return _points.size(); }

private:
    struct Sample {
        Vec3 position;
        double time;
    };
    void DropOld(double now);

    std::deque<Sample> _points; // oldest first
};

} // namespace Engine
