/*
 * Blends start and end values by a factor that easing may push outside 0 to 1, component by
 * component except for quaternions, which follow the arc between them.
 */
#include "engine/tween/tween_value.h"

#include <cmath>

namespace Engine::TweenMath {

float Blend(float a, float b, float u)
{
    // a + (b - a) can round to something other than b, so both ends return their input unchanged.
    if (u == 0) return a;
    if (u == 1) return b;
    return a + (b - a) * u;
}

Vec2 Blend(Vec2 a, Vec2 b, float u) { return {Blend(a.x, b.x, u), Blend(a.y, b.y, u)}; }
Vec3 Blend(Vec3 a, Vec3 b, float u) { return {Blend(a.x, b.x, u), Blend(a.y, b.y, u), Blend(a.z, b.z, u)}; }
Color Blend(Color a, Color b, float u)
{
    return {Blend(a.r, b.r, u), Blend(a.g, b.g, u), Blend(a.b, b.b, u), Blend(a.a, b.a, u)};
}

Quat Blend(Quat a, Quat b, float u)
{
    if (u == 0) return a;
    if (u == 1) return b;
    double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    // q and -q are the same rotation; flipping b picks the shorter of the two arcs.
    if (dot < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    double wa, wb;
    if (dot > 0.9995) { // nearly equal: a straight blend is exact enough and avoids dividing by ~0
        wa = 1 - u;
        wb = u;
    } else {
        double theta = std::acos(dot > 1 ? 1 : dot);
        double s = std::sin(theta);
        wa = std::sin((1 - u) * theta) / s;
        wb = std::sin(u * theta) / s;
    }
    Quat q{float(wa * a.x + wb * b.x), float(wa * a.y + wb * b.y), float(wa * a.z + wb * b.z),
           float(wa * a.w + wb * b.w)};
    return q.Normalized();
}

Vec3 ShortestAngles(Vec3 start, Vec3 end)
{
    auto near = [](float from, float to) {
        // From 350 to 10, fmod of -340 stays -340; adding 360 gives 20, so the result is 370:
        // twenty degrees forward instead of 340 back.
        float d = std::fmod(std::fmod(to, 360.0f) - from, 360.0f);
        if (d > 180) d -= 360;
        if (d < -180) d += 360;
        return from + d;
    };
    return {near(start.x, end.x), near(start.y, end.y), near(start.z, end.z)};
}

} // namespace Engine::TweenMath
