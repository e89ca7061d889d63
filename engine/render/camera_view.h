#pragma once
// The mapping of an orthographic camera between world units and screen pixels. Screen pixels have
// their origin at the bottom left, y up (as input reports them); the camera looks along its +z.

#include "engine/math/vec.h"

namespace Engine {

struct CameraView {
    Vec3 position;
    Quat rotation;
    float orthographicSize = 5; // half the view height, world units
    Vec2 screen{540, 960};      // content size, pixels

    float PixelsPerUnit() const { return screen.y / (2 * (orthographicSize > 1e-6f ? orthographicSize : 1e-6f)); }
    Vec2 ToScreen(Vec3 world) const
    {
        Vec2 v = ToScreenVector(world - position);
        return {screen.x * 0.5f + v.x, screen.y * 0.5f + v.y};
    }
    // The world point at `depth` units in front of the camera's plane.
    Vec3 ToWorld(Vec2 screenPoint, float depth = 0) const;
    // A world direction in screen pixels (no offset), for sizes and extents.
    Vec2 ToScreenVector(Vec3 worldDirection) const
    {
        Vec3 local = rotation.Inverse() * worldDirection;
        float ppu = PixelsPerUnit();
        return {local.x * ppu, local.y * ppu};
    }
    Vec3 Forward() const { return rotation * Vec3{0, 0, 1}; }
};

} // namespace Engine
