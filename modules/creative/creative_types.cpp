/*
 * Hands the pointer component to the type registry, the one call that lets content name it.
 */
#include "modules/creative/creative_types.h"

#include "engine/content/type_registry.h"
#include "modules/creative/creative_pointer.h"

namespace Loomwork::Modules::CreativeSystem {

void RegisterCreativeTypes(Engine::TypeRegistry& registry) { registry.RegisterComponent<CreativePointer>(); }

} // namespace Loomwork::Modules::CreativeSystem
