#pragma once
// Rides on every pooled copy so that a delayed despawn can wait in a routine of its own object.

#include "engine/core/component.h"

#include <functional>

namespace Engine {

class PooledObject : public Component {
    KORVEND_COMPONENT(PooledObject)
public:
    // Runs `despawn` after `delay` game seconds unless the copy is spawned or hidden first.
    void DespawnLater(float delay, std::function<void()> despawn);
    void CancelDespawn();

private:
    Routine Wait(float delay, std::function<void()> despawn);
    RoutineHandle _pending;
};

} // namespace Engine
