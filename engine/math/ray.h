#pragma once
// A half line: where a camera ray starts and where it points.

#include "engine/math/vec.h"

namespace Engine {

struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1}; // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace Engine
