/*
 * Hands out the listed objects in rotation and switches them off again. TakeNext serves
 * GetNextObject and moves the shared _currentIndex on; Deactivate and DespawnAll leave that index
 * alone, so returning objects never changes whose turn is next.
 */
#include "modules/pool/simple_pool.h"

#include "engine/core/log.h"

#include <string>

namespace Loomwork::Modules::PoolSystem {

Engine::GameObject* SimplePool::TakeNext()
{
    const std::string where = "SimplePool '" + gameObject().Path() + "': ";
    if (gameObjects.empty()) {
        Engine::Log::Error(where + "gameObjects is empty; there is nothing to hand out");
        return nullptr;
    }
    // The list may have shrunk since the last call.
    if (_currentIndex < 0 || _currentIndex >= int(gameObjects.size())) _currentIndex = 0;
    const int taken = _currentIndex;
    // With three objects the index runs 0, 1, 2 and back to 0. It moves before the slot is
    // examined, so a dead entry costs one call and does not block the entries after it.
    _currentIndex = _currentIndex + 1 == int(gameObjects.size()) ? 0 : _currentIndex + 1;
    Engine::GameObject* object = gameObjects[std::size_t(taken)].Get();
    if (!object)
        Engine::Log::Error(where + "gameObjects[" + std::to_string(taken) +
                           "] is not set or was destroyed; "
                           "nothing is handed out for it");
    return object;
}

void SimplePool::Deactivate(Engine::GameObject* object)
{
    if (!object) {
        Engine::Log::Warning("SimplePool '" + gameObject().Path() + "': nothing to despawn");
        return;
    }
    object->SetActive(false);
}

void SimplePool::DespawnAll()
{
    for (auto& object : gameObjects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(false);
}

} // namespace Loomwork::Modules::PoolSystem
