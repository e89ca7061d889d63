#pragma once
// Line helpers for the game's beams. The namespace is the one the game's code knows them by; the
// file sits beside its only user, the cannon line.

#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace Engine {
class LineRenderer;
}

namespace Korvend::Core {

class Utility {
public:
    // Puts point `index` of `line` at `from` at once and returns a tween that moves it to `to` over
    // `dur` seconds, without an ease of its own: the caller sets one.
    static Engine::Tween DoLinePos(Engine::LineRenderer& line, int index, Engine::Vec3 from, Engine::Vec3 to,
                                   float dur);
    // Kept for callers that fade a beam out; beams hide instead, so it leaves the line as it is.
    static void DoLineFade(Engine::LineRenderer& line, Engine::Color toColor, float dur);
};

} // namespace Korvend::Core
