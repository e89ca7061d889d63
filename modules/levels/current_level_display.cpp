/*
 * Picks a number from the levels manager according to `type` and hands it, formatted, to the base
 * display once per enabling. Without a manager it warns and leaves the text alone; a `type`
 * outside the enum leaves it alone silently.
 */
#include "modules/levels/current_level_display.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/levels/levels_manager.h"

#include <iterator>

namespace Loomwork::Modules::LevelsSystem {

std::string CurrentLevelDisplay::GetDisplayName() const
{
    int value = int(type);
    // The unused value 2 has an empty name and so falls back to its number, as values outside the
    // table do: 2 gives "LevelDisplay => 2".
    const char* name = value >= 0 && value < int(std::size(CurrentLevelTypeNames)) ? CurrentLevelTypeNames[value] : "";
    return std::string("LevelDisplay => ") + (*name ? name : std::to_string(value).c_str());
}

std::optional<int> CurrentLevelDisplay::Number() const
{
    // Instance is dereferenced untested, so callers check it first, as OnEnable does.
    LevelsManager& levels = *LevelsManager::Instance;
    switch (type) {
    case CurrentLevelType::CurrentLevel: return levels.GetCurrentLevel()->LevelIndex();
    case CurrentLevelType::NextLevel: return levels.GetCurrentLevel()->LevelIndex() + 1;
    case CurrentLevelType::CurrentContinuesLevel: return levels.CurrentContinuesLevelIndex();
    case CurrentLevelType::NextContinuesLevel: return levels.CurrentContinuesLevelIndex() + 1;
    }
    return std::nullopt;
}

void CurrentLevelDisplay::OnEnable()
{
    if (!LevelsManager::Instance) {
        Engine::Log::Warning("CurrentLevelDisplay '" + gameObject().Path() +
                             "': no LevelsManager is set up, so there is no level to show");
        return;
    }
    if (auto number = Number()) UpdateText(FormatNumber(*number));
}

} // namespace Loomwork::Modules::LevelsSystem
