#pragma once
// The short beam drawn from a cannon's column up to the cannon when it fires: its tail runs after
// its head and the beam hides once they meet.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"
#include "engine/tween/tween.h"

namespace Engine {
class LineRenderer;
}

namespace Korvend::World {

class CannonLine : public Engine::Component {
    KORVEND_COMPONENT(CannonLine)
public:
    Engine::Ref<Engine::LineRenderer> lineRenderer; // two points

    void Describe(Engine::FieldVisitor& v) override;

    // Shows the beam from `from` to `to` and pulls point 0 onto point 1 over `dur` seconds.
    Engine::Tween Shoot(Engine::Vec3 from, Engine::Vec3 to, float dur);
};

} // namespace Korvend::World
