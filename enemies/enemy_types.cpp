/*
 * Hands the five enemy component types to the registry, one call each, and keeps no state of its
 * own.
 */
#include "enemies/enemy_types.h"

#include "enemies/enemy.h"
#include "enemies/enemy_block.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/health.h"
#include "engine/content/type_registry.h"

namespace Korvend::EnemySystem {

void RegisterEnemyTypes(Engine::TypeRegistry& registry)
{
    // A further enemy component needs its own call here to be registered along with these.
    registry.RegisterComponent<Health>();
    registry.RegisterComponent<Enemy>();
    registry.RegisterComponent<EnemyManager>();
    registry.RegisterComponent<EnemyBlock>();
    registry.RegisterComponent<EnemySpawner>();
}

} // namespace Korvend::EnemySystem
