/*
 * Turns authored collider shapes into placed ones and moves them between frames, holding no state.
 * ShapeInObjectFrame applies scale only; ToWorld and ToFrame then add or take away position and
 * rotation, so chaining them carries a shape from one object's frame to another's.
 */
#include "engine/physics/shape2d.h"

#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Vec2 Rotate(Vec2 v, float radians)
{
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Frame2D FrameOf(const Transform& transform)
{
    Transform::WorldPlace world = transform.worldPlace();
    return {world.position.XY(), world.rotation.ZAngle() * Deg2Rad};
}

Shape2D ShapeInObjectFrame(const ShapeDef2D& local, const Transform& transform)
{
    Vec3 scale = transform.lossyScale();
    Shape2D shape;
    shape.circle = local.circle;
    shape.centre = {local.offset.x * scale.x, local.offset.y * scale.y};
    shape.halfSize = {std::fabs(local.size.x * scale.x) * 0.5f, std::fabs(local.size.y * scale.y) * 0.5f};
    shape.radius = std::fabs(local.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return shape;
}

Shape2D ToWorld(const Shape2D& local, Frame2D from)
{
    Shape2D world = local;
    world.centre = from.position + Rotate(local.centre, from.angle);
    world.angle = local.angle + from.angle;
    return world;
}

Shape2D ToFrame(const Shape2D& world, Frame2D to)
{
    Shape2D local = world;
    // Undoes ToWorld in reverse order: the position comes off first, then the rotation.
    local.centre = Rotate(world.centre - to.position, -to.angle);
    local.angle = world.angle - to.angle;
    return local;
}

bool NearlyEqual(const Shape2D& a, const Shape2D& b)
{
    constexpr float eps = 1e-5f;
    // The tolerance is absolute up to 1 and relative to `x` beyond: about 0.001 at 100.
    auto near = [](float x, float y) { return std::fabs(x - y) <= eps * std::max(1.0f, std::fabs(x)); };
    if (a.circle != b.circle || !near(a.centre.x, b.centre.x) || !near(a.centre.y, b.centre.y)) return false;
    // A circle's angle is ignored, as turning it about its centre changes nothing.
    if (a.circle) return near(a.radius, b.radius);
    return near(a.angle, b.angle) && near(a.halfSize.x, b.halfSize.x) && near(a.halfSize.y, b.halfSize.y);
}

Rect BoundsOf(const Shape2D& shape)
{
    Vec2 extent;
    if (shape.circle) {
        extent = {shape.radius, shape.radius};
    } else {
        float c = std::fabs(std::cos(shape.angle)), s = std::fabs(std::sin(shape.angle));
        // Projects the turned half sizes onto the axes: (2, 1) at a quarter turn gives about (1,
        // 2).
        extent = {c * shape.halfSize.x + s * shape.halfSize.y, s * shape.halfSize.x + c * shape.halfSize.y};
    }
    return {shape.centre.x - extent.x, shape.centre.y - extent.y, extent.x * 2, extent.y * 2};
}

} // namespace Engine
