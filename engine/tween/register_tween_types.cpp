/*
 * Registers nothing and leaves the registry it is given untouched.
 */
#include "engine/tween/register_tween_types.h"

#include "engine/content/type_registry.h"

namespace Engine {

void RegisterTweenTypes(TypeRegistry&) {}

} // namespace Engine
