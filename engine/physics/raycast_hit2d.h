#pragma once
// The result of a 2D ray query.

#include "engine/math/vec.h"

namespace Engine {

class Collider2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr; // null: nothing was hit
    Vec2 point;                     // where the ray met the collider
    Vec2 normal;                    // surface normal there; zero for hits across the depth axis
    float distance = 0;             // from the ray's origin, in world units
    explicit operator bool() const { return collider != nullptr; }
};

} // namespace Engine
