/*
 * Keeps at most one delayed callback waiting per object, as a routine.
 */
#include "engine/pool/pooled_object.h"

namespace Engine {

void PooledObject::DespawnLater(float delay, std::function<void()> despawn)
{
    CancelDespawn();
    _pending = StartRoutine(Wait(delay, std::move(despawn)));
}

void PooledObject::CancelDespawn()
{
    if (_pending) StopRoutine(_pending);
}

Routine PooledObject::Wait(float delay, std::function<void()> despawn)
{
    co_await WaitForSeconds{delay};
    // Cleared first, because the callback can reach CancelDespawn, which would otherwise stop this
    // running routine.
    _pending.Reset();
    despawn();
}

} // namespace Engine
