#pragma once
// The value types a tween can carry, and how each is blended and offset.

#include "engine/math/vec.h"

#include <variant>

namespace Engine {

using TweenValue = std::variant<float, Vec2, Vec3, Quat, Color>;

namespace TweenMath {

// Exact at the ends (u = 0 gives a, u = 1 gives b); u beyond [0, 1] extrapolates (Back, Elastic).
float Blend(float a, float b, float u);
Vec2 Blend(Vec2 a, Vec2 b, float u);
Vec3 Blend(Vec3 a, Vec3 b, float u);
Color Blend(Color a, Color b, float u);
// Spherical, the short way round.
Quat Blend(Quat a, Quat b, float u);

// The end of a relative tween: start plus offset (rotations compose).
inline float Offset(float a, float b) { return a + b; }
inline Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Offset(Vec3 a, Vec3 b) { return a + b; }
inline Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Quat Offset(Quat a, Quat b) { return a * b; }

// Each angle of `end` moved to within 180 degrees of `start` (after reducing it modulo 360), so that
// blending the two turns every angle the shorter way.
Vec3 ShortestAngles(Vec3 start, Vec3 end);

} // namespace TweenMath
} // namespace Engine
