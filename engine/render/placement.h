#pragma once
// Where an object draws: its world position, rotation and scale, read once per draw.

#include "engine/core/transform.h"

namespace Engine {

struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    static Placement Of(const Transform& t)
    {
        Transform::WorldPlace w = t.worldPlace();
        return {w.position, w.rotation, w.scale};
    }
    // A point of the object's local plane (z = 0) in the world.
    Vec3 Apply(Vec2 local) const { return position + rotation * Vec3{local.x * scale.x, local.y * scale.y, 0}; }
};

} // namespace Engine
