/*
 * Makes PooledObject known to the type registry, the one component registered here.
 */
#include "engine/pool/pool_types.h"

#include "engine/content/type_registry.h"
#include "engine/pool/pooled_object.h"

namespace Engine {

void RegisterPoolTypes(TypeRegistry& registry) { registry.RegisterComponent<PooledObject>(); }

} // namespace Engine
