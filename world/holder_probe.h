#pragma once
// The probe every holder uses to learn its content: the game button whose own object carries a
// collider over a point on the given layers.

#include "engine/core/field.h"
#include "engine/math/vec.h"

namespace Engine {
class Runtime;
}

namespace Korvend::World {

class GameButton;

// None when no collider covers the point, or the one that does belongs to no game button. A
// button being carried is looked through: it only passes over the cells beneath it. The holder it
// was lifted from (`held` is that button) keeps it, since a refused drop sends it back there.
GameButton* ProbeButtonAt(Engine::Runtime& runtime, Engine::Vec2 point, Engine::LayerMask layers, GameButton* held);

} // namespace Korvend::World
