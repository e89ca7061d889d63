/*
 * Supplies the arithmetic the engine computes with: vectors that add, scale and normalise,
 * quaternions that combine and rotate them, and plain colours and rectangles. Among the operators
 * only += and -= change their object; the others return a new value. A Vec2 becomes a Vec3
 * implicitly with z = 0, and XY() goes back by dropping z. Equality compares members exactly, with
 * no tolerance, so values that went through different roundings can differ.
 */
#pragma once
// Small value types of the engine: vectors, rotations, colours, rectangles.

#include <cmath>

namespace Engine {

constexpr float Pi = 3.14159265358979323846f;
constexpr float Deg2Rad = Pi / 180.0f;
constexpr float Rad2Deg = 180.0f / Pi;

// Small operators read best one to a line.
// clang-format off
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked: zero gives infinities or NaN, which is why Normalized tests the
    // length before it divides.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-12 or less, or NaN, gives the zero
    // vector, so callers can detect "no direction" by comparing with Vec2{}.
    Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec2{}; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec2 XY() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    // The order of the operands matters, since swapping them negates the result: (1, 0, 0) cross
    // (0, 1, 0) is (0, 0, 1).
    constexpr Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec3{}; }
};

// Unit quaternion. Euler angles are in degrees and turn about z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat Identity() { return {}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
    Vec3 EulerAngles() const; // each in [0, 360)
    float ZAngle() const;     // the rotation about the depth axis, degrees
    // The right-hand rotation applies first: (a * b) * v equals a * (b * v).
    constexpr Quat operator*(Quat o) const
    {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Inline: every drawn corner and every world position comes through here.
    constexpr Vec3 operator*(Vec3 v) const
    {
        Vec3 u{x, y, z};
        // This gives q * v * inverse(q) with two cross products, and holds only for unit length.
        // For 90 degrees about z, u = (0, 0, 0.707) and w = 0.707; v = (1, 0, 0) gives t = (0,
        // 1.414, 0), and the sum (1, 0, 0) + (0, 1, 0) + (-1, 0, 0) is (0, 1, 0).
        Vec3 t = u.Cross(v) * 2.0f;
        return v + t * w + u.Cross(t);
    }
    // The conjugate, which is the inverse only while the quaternion has unit length.
    constexpr Quat Inverse() const { return {-x, -y, -z, w}; }
    // q and -q describe the same rotation but compare unequal here.
    constexpr bool operator==(const Quat&) const = default;
    Quat Normalized() const;
};

struct Color {
    // The default is opaque white, which leaves the other colour unchanged in a product.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // Parses "#RRGGBB" or "#RRGGBBAA"; false on anything else.
    static bool FromHex(const char* text, Color& out);
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    // All four edges count as inside, so a point on an edge shared by two rectangles is in both. A
    // negative width or height contains nothing.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool operator==(const Rect&) const = default;
};

// t is not clamped: from 0 to 10, t = 1.5 gives 15. Pass t through Clamp01 where overshoot is
// unwanted.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// NaN fails both comparisons and comes back as NaN.
constexpr float Clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// clang-format on

} // namespace Engine
