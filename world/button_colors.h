#pragma once
// The colours a game button takes from its level.

#include "engine/math/vec.h"

#include <vector>

namespace Korvend::World {

// The colour of `level`: the list is used cyclically, level 1 taking the first entry. Levels
// below 1 wrap backwards (level 0 takes the last entry). False, with `out` untouched, when the
// list is empty.
bool ColorForLevel(const std::vector<Engine::Color>& colors, int level, Engine::Color& out);

// The body's shadow: hue 0.03 lower (wrapping round), value 0.15 lower (at least black), the same
// saturation, opaque.
Engine::Color ShadowColorOf(Engine::Color main);

// Hue, saturation and value, each in 0..1.
struct Hsv {
    float h = 0, s = 0, v = 0;
};
Hsv RgbToHsv(Engine::Color color);
Engine::Color HsvToRgb(Hsv hsv, float alpha = 1);

} // namespace Korvend::World
