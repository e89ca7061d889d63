#pragma once
// Something a held finger can lift, carry and drop: the game buttons.

#include "engine/math/vec.h"

namespace Engine {
class Finger;
}

namespace Korvend::World {

class IDraggable {
public:
    virtual ~IDraggable() = default;
    // Whether the drag was taken.
    virtual bool StartDrag(Engine::Finger& finger) = 0;
    // `fingerDelta`: the finger's world displacement since the touch began.
    virtual void UpdateDrag(Engine::Finger& finger, Engine::Vec2 fingerDelta) = 0;
    virtual void EndDrag(Engine::Finger& finger) = 0;
};

} // namespace Korvend::World
