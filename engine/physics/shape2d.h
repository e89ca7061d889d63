#pragma once
// The geometry of a 2D collider: what it authors (offset, size or radius) and where that lands in
// the world once its object's position, z rotation and lossy scale are applied. Box2D-free, so
// bounds and tests can use it without the world.

#include "engine/math/vec.h"

namespace Engine {

class Transform;

// What a collider authors, in its object's local space.
struct ShapeDef2D {
    bool circle = false;
    Vec2 offset;
    Vec2 size;        // boxes
    float radius = 0; // circles
    constexpr bool operator==(const ShapeDef2D&) const = default;
};

// A placed shape: a box (centre, half size, angle) or a circle (centre, radius).
struct Shape2D {
    bool circle = false;
    Vec2 centre;
    float angle = 0; // radians, counter-clockwise
    Vec2 halfSize;
    float radius = 0;
};

// A position and a z rotation (radians): the frame of an object or of a body.
struct Frame2D {
    Vec2 position;
    float angle = 0;
};

// The object's frame: world x, y and the rotation about the depth axis.
Frame2D FrameOf(const Transform& transform);
// The shape in the object's own frame: offset and size scaled by the lossy scale (a circle takes
// the larger of |x| and |y| scale); mirroring flips the offset, never the size.
Shape2D ShapeInObjectFrame(const ShapeDef2D& local, const Transform& transform);
// The shape moved from frame `from` into world space, or from world space into frame `to`.
Shape2D ToWorld(const Shape2D& local, Frame2D from);
Shape2D ToFrame(const Shape2D& world, Frame2D to);
// Whether two placed shapes match within a small tolerance (skips rebuilding unchanged fixtures).
bool NearlyEqual(const Shape2D& a, const Shape2D& b);
// The axis-aligned bounds of a placed shape.
Rect BoundsOf(const Shape2D& shape);

Vec2 Rotate(Vec2 v, float radians);

} // namespace Engine
