/*
 * Picks a button's colour from a list by its level and derives the shadow colour by going from RGB
 * to HSV and back. Hue is a fraction of a full turn, so it wraps at 0 and 1.
 */
#include "world/button_colors.h"

#include <algorithm>
#include <cmath>

namespace Korvend::World {

bool ColorForLevel(const std::vector<Engine::Color>& colors, int level, Engine::Color& out)
{
    if (colors.empty()) return false;
    // The 64-bit type keeps level - 1 from overflowing at the lowest int.
    long long n = static_cast<long long>(colors.size());
    long long i = (static_cast<long long>(level) - 1) % n;
    // The remainder keeps the sign: level 0 with five colours gives -1, then 4, the last entry.
    if (i < 0) i += n;
    out = colors[static_cast<std::size_t>(i)];
    return true;
}

Hsv RgbToHsv(Engine::Color c)
{
    float max = std::max({c.r, c.g, c.b});
    float min = std::min({c.r, c.g, c.b});
    float delta = max - min;
    Hsv out;
    out.v = max;
    out.s = max > 0 ? delta / max : 0;
    // Greys and black have no hue; leaving here keeps h at 0 and avoids dividing by zero.
    if (delta <= 0) return out;
    float h;
    if (max == c.r) h = (c.g - c.b) / delta;
    else if (max == c.g) h = 2 + (c.b - c.r) / delta;
    else h = 4 + (c.r - c.g) / delta;
    h /= 6;
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

Engine::Color HsvToRgb(Hsv hsv, float alpha)
{
    float h = hsv.h - std::floor(hsv.h);
    float s = std::clamp(hsv.s, 0.0f, 1.0f);
    float v = std::clamp(hsv.v, 0.0f, 1.0f);
    float sector = h * 6;
    // A tiny negative hue can round to exactly 1 above, making the sector 6; the remainder brings
    // it back to 0.
    int i = static_cast<int>(sector) % 6;
    float f = sector - std::floor(sector);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
    case 0: return {v, t, p, alpha};
    case 1: return {q, v, p, alpha};
    case 2: return {p, v, t, alpha};
    case 3: return {p, q, v, alpha};
    case 4: return {t, p, v, alpha};
    default: return {v, p, q, alpha};
    }
}

Engine::Color ShadowColorOf(Engine::Color main)
{
    Hsv hsv = RgbToHsv(main);
    // Pure red has hue 0, which becomes -0.03 and wraps to 0.97; its value drops from 1 to 0.85.
    hsv.h -= 0.03f;
    if (hsv.h < 0) hsv.h += 1;
    hsv.v = std::max(0.0f, hsv.v - 0.15f);
    return HsvToRgb(hsv, 1);
}

} // namespace Korvend::World
