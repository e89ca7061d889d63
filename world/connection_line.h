#pragma once
// A short line sticking out of a game button towards where a neighbour could lie. It probes one
// world unit along its own up direction and shows itself when another button sits there.

#include "engine/core/component.h"
#include "engine/core/field.h"
#include "engine/math/vec.h"

namespace Engine {
class SpriteRenderer;
}

namespace Korvend::World {

class IConnection;

class ConnectionLine : public Engine::Component {
    KORVEND_COMPONENT(ConnectionLine)
public:
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void Describe(Engine::FieldVisitor& v) override;

    // The point one unit along the line's up direction from its position.
    Engine::Vec2 TipPoint() const;
    // The nearest IConnection on (or above) the collider at the tip on `hitLayer`; false and none
    // when nothing is there or the collider belongs to no connection.
    bool TryGetConnection(IConnection*& connection, Engine::LayerMask hitLayer);
    // Grows the line to full size (true) or shrinks it away (false) over 0.25 s, in `mainColor`.
    void SetConnection(bool value, Engine::Color mainColor);
};

} // namespace Korvend::World
