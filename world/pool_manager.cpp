#include "world/pool_manager.h"

namespace Korvend::World {

PoolManager* PoolManager::Instance = nullptr;

} // namespace Korvend::World
