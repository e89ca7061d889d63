#include "player/player_types.h"

#include "engine/content/type_registry.h"
#include "player/player_controller.h"

namespace Korvend::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& registry) { registry.RegisterComponent<PlayerController>(); }

} // namespace Korvend::Player
