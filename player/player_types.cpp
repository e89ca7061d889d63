/*
 * Registers the touch controller and the shape-drawing test with the type registry it is handed,
 * one call each.
 */
#include "player/player_types.h"

#include "engine/content/type_registry.h"
#include "player/player_controller.h"
#include "player/shapes_test.h"

namespace Korvend::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<PlayerController>();
    registry.RegisterComponent<Test>();
}

} // namespace Korvend::Player
