/*
 * Makes the world's types known to the type registry, one call for each type. Components and
 * assets go through different calls, chosen by what the type is. A type added to the world needs
 * both its header above and a line in the function below.
 */
#include "world/world_types.h"

#include "engine/content/type_registry.h"
#include "world/achievements/achievements_feed.h"
#include "world/achievements/game_achievements.h"
#include "world/board.h"
#include "world/board_tile.h"
#include "world/button_skin.h"
#include "world/button_tile.h"
#include "world/buttons_manager.h"
#include "world/cannon.h"
#include "world/cannon_line.h"
#include "world/cannon_manager.h"
#include "world/connection_line.h"
#include "world/diamond_reward.h"
#include "world/game_button.h"
#include "world/level_goal.h"
#include "world/level_goal_display.h"
#include "world/level_manager.h"
#include "world/level_tuning.h"
#include "world/lose_area.h"
#include "world/play_hints.h"
#include "world/pool_manager.h"
#include "world/projectile.h"
#include "world/projectile_multiplicator.h"
#include "world/projectile_shredder.h"
#include "world/purchase_button.h"
#include "world/reset_hints_button.h"
#include "world/safe_area.h"

namespace Korvend::World {

// The registry belongs to the caller and no reference to it is kept here. Each type is passed as a
// template argument, which is why the full class headers are included instead of forward
// declarations.
void RegisterWorldTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<Board>();
    registry.RegisterComponent<LevelManager>();
    registry.RegisterComponent<PoolManager>();
    registry.RegisterComponent<Projectile>();
    registry.RegisterComponent<ProjectileMultiplicator>();
    registry.RegisterComponent<ProjectileShredder>();
    registry.RegisterComponent<BoardTile>();
    registry.RegisterComponent<SafeArea>();
    registry.RegisterComponent<GameButton>();
    registry.RegisterComponent<ButtonTile>();
    registry.RegisterComponent<ConnectionLine>();
    registry.RegisterComponent<ButtonsManager>();
    // Registered under the class's doubled name, which differs from its header's name. Its base,
    // GameButtonBase, has no entry in this list.
    registry.RegisterComponent<PurchaseButtonButton>();
    registry.RegisterComponent<Cannon>();
    registry.RegisterComponent<CannonLine>();
    registry.RegisterComponent<CannonManager>();
    registry.RegisterComponent<LoseArea>();
    registry.RegisterComponent<LevelGoal>();
    registry.RegisterComponent<LevelGoalDisplay>();
    // The three achievement types are registered as assets; the feed that follows them is a
    // component again, so it must not be moved into this group's call.
    registry.RegisterAsset<MergeAchievement>();
    registry.RegisterAsset<LevelsWonAchievement>();
    registry.RegisterAsset<ButtonLevelAchievement>();
    registry.RegisterComponent<AchievementsFeed>();
    registry.RegisterComponent<LevelTuning>();
    registry.RegisterComponent<PlayHints>();
    // Derives from the UI module's SimpleButton but is defined in the world code, so it is
    // registered with the world's types.
    registry.RegisterComponent<ResetHintsButton>();
    registry.RegisterComponent<ButtonSkin>();
    registry.RegisterComponent<DiamondReward>();
}

} // namespace Korvend::World
