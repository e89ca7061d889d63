/*
 * Registers JumpAchievement as an asset, and the manager and the notification as components; the
 * Achievement base is not registered itself, only the kind derived from it.
 */
#include "modules/achievement/achievement_types.h"

#include "engine/content/type_registry.h"
#include "modules/achievement/achievement_manager.h"
#include "modules/achievement/achievements_notification.h"
#include "modules/achievement/jump_achievement.h"

namespace Loomwork::Modules::AchievementSystem {

void RegisterAchievementTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<JumpAchievement>();
    registry.RegisterComponent<AchievementManager>();
    registry.RegisterComponent<AchievementsNotification>();
}

} // namespace Loomwork::Modules::AchievementSystem
