/*
 * Registers the level manager, its displays, the level slot and the levels menu with the given
 * registry. A component class added to the module needs its own line here before content can use
 * it.
 */
#include "modules/levels/levels_types.h"

#include "engine/content/type_registry.h"
#include "modules/levels/current_level_display.h"
#include "modules/levels/level_stars_display.h"
#include "modules/levels/levels_manager.h"
#include "modules/levels/ui/level_slot.h"
#include "modules/levels/ui/levels_menu.h"

namespace Loomwork::Modules::LevelsSystem {

void RegisterLevelsTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<LevelsManager>();
    registry.RegisterComponent<CurrentLevelDisplay>();
    registry.RegisterComponent<LevelStarsDisplay>();
    registry.RegisterComponent<UI::LevelSlot>();
    registry.RegisterComponent<UI::LevelsMenu>();
}

} // namespace Loomwork::Modules::LevelsSystem
