/*
 * Hands Health, Character and GameObjectLevel to the caller's registry as components, one call for
 * each type.
 */
#include "gameplay/gameplay_types.h"

#include "engine/content/type_registry.h"
#include "gameplay/character.h"
#include "gameplay/game_object_level.h"
#include "gameplay/health.h"

namespace Loomwork::Gameplay {

void RegisterGameplayTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<Health>();
    registry.RegisterComponent<Character>();
    registry.RegisterComponent<GameObjectLevel>();
}

} // namespace Loomwork::Gameplay
