#include "world/projectile_shredder.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "world/pool_manager.h"
#include "world/projectile.h"

namespace Korvend::World {

void ProjectileShredder::Awake() { _poolManager = PoolManager::Instance; }

void ProjectileShredder::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (!other.gameObject().CompareTag(Projectile::Tag)) return;
    if (!_poolManager) _poolManager = PoolManager::Instance;
    if (!_poolManager) return;
    // The tagged collider may sit on a child of the projectile; the pool knows only the root.
    auto* projectile = other.gameObject().GetComponentInParent<Projectile>(true);
    Engine::GameObject* object = projectile ? &projectile->gameObject() : &other.gameObject();
    _poolManager->ProjectilePool().Despawn(object);
}

} // namespace Korvend::World
