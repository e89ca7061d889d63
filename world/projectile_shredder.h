#pragma once
// A trigger area where projectiles leave the play: every projectile entering it goes back to the
// projectile pool at once.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Collider2D;
}

namespace Korvend::World {

class PoolManager;

class ProjectileShredder : public Engine::Component {
    KORVEND_COMPONENT(ProjectileShredder)
public:
    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    Engine::Ref<World::PoolManager> _poolManager;
};

} // namespace Korvend::World
