/*
 * Provides the storage for the static reference that Awake fills and OnDestroy clears.
 */
#include "world/pool_manager.h"

namespace Korvend::World {

Engine::InstanceRef<PoolManager> PoolManager::Instance;

} // namespace Korvend::World
