/*
 * Registers SimplePool as a component, the one type this module adds to the given registry.
 */
#include "modules/pool/pool_types.h"

#include "engine/content/type_registry.h"
#include "modules/pool/simple_pool.h"

namespace Loomwork::Modules::PoolSystem {

void RegisterPoolTypes(Engine::TypeRegistry& registry) { registry.RegisterComponent<SimplePool>(); }

} // namespace Loomwork::Modules::PoolSystem
