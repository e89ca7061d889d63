/*
 * Quaternion conversions and hex colour parsing, with angles in degrees at the interface and
 * radians inside the trigonometry.
 */
#include "engine/math/vec.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Engine {

Quat Quat::AngleAxis(float degrees, Vec3 axis)
{
    Vec3 a = axis.Normalized();
    // A quaternion holds half the angle: 90 degrees about z gives z and w both about 0.707.
    float h = degrees * Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d)
{
    // z first, then x, then y: q = qy * qx * qz.
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

static float Wrap360(float degrees)
{
    // fmod keeps the sign, so -90 needs a full turn added to become 270. A tiny negative would
    // then land just under 360 and is returned as 0 instead.
    float v = std::fmod(degrees, 360.0f);
    if (v < 0) v += 360.0f;
    if (v >= 359.9995f) v = 0;
    return v;
}

Vec3 Quat::EulerAngles() const
{
    // Inverse of Euler() above (y * x * z order).
    float sinX = 2 * (w * x - y * z);
    float ex;
    float ey, ez;
    // With x at 90 degrees either way, y and z turn about the same axis, so z is set to 0 and y
    // takes the whole turn: (90, 30, 10) comes back as about (90, 20, 0), the same rotation.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Rad2Deg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * Rad2Deg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quat::ZAngle() const
{
    Vec3 right = *this * Vec3{1, 0, 0};
    return std::atan2(right.y, right.x) * Rad2Deg;
}

Quat Quat::Normalized() const
{
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
}

bool Color::FromHex(const char* text, Color& out)
{
    if (!text || text[0] != '#') return false;
    std::size_t n = std::strlen(text + 1);
    if (n != 6 && n != 8) return false;
    // strtol alone would accept signs and spaces, so the digits are checked first.
    for (std::size_t i = 1; i <= n; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    auto byte = [&](int i) {
        char buf[3] = {text[1 + i * 2], text[2 + i * 2], 0};
        return float(std::strtol(buf, nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 1, about 0.502, 0 and alpha 1.
    out = {byte(0), byte(1), byte(2), n == 8 ? byte(3) : 1.0f};
    return true;
}

} // namespace Engine
