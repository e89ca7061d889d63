/*
 * Gathers the framework's type registration into one call, passing the same registry to the core,
 * then to the listed modules, the UI, the gameplay code and the harness in turn. The list is
 * written out by hand, so the types of a new module arrive by this path only once its call is
 * added here. Nothing is returned or checked, and no state is kept between calls.
 */
#include "core/framework_types.h"

#include "core/core_types.h"
#include "gameplay/gameplay_types.h"
#include "modules/achievement/achievement_types.h"
#include "modules/analytics/analytics_types.h"
#include "modules/animation/animation_types.h"
#include "modules/ask/ask_types.h"
#include "modules/color/color_types.h"
#include "modules/creative/creative_types.h"
#include "modules/harness/harness_types.h"
#include "modules/levels/levels_types.h"
#include "modules/notification/notification_types.h"
#include "modules/pool/pool_types.h"
#include "modules/save_value/save_value_types.h"
#include "modules/score/score_types.h"
#include "modules/shop/shop_types.h"
#include "modules/sound/sound_types.h"
#include "modules/wallet/wallet_types.h"
#include "ui/ui_types.h"

namespace Loomwork::Core {

void RegisterFrameworkTypes(Engine::TypeRegistry& registry)
{
    // Core is found by searching outward from Loomwork::Core, so the shorter prefix is enough
    // here.
    Core::RegisterCoreTypes(registry);
    Modules::SaveValueSystem::RegisterSaveValueTypes(registry);
    Modules::WalletSystem::RegisterWalletTypes(registry);
    Modules::LevelsSystem::RegisterLevelsTypes(registry);
    Modules::ScoreSystem::RegisterScoreTypes(registry);
    Modules::AchievementSystem::RegisterAchievementTypes(registry);
    Modules::ShopSystem::RegisterShopTypes(registry);
    Modules::AnalyticsSystem::RegisterAnalyticsTypes(registry);
    Modules::SoundSystem::RegisterSoundTypes(registry);
    Modules::ColorSystem::RegisterColorTypes(registry);
    Modules::AnimationSystem::RegisterAnimationTypes(registry);
    Modules::AskSystem::RegisterAskTypes(registry);
    Modules::NotificationSystem::RegisterNotificationTypes(registry);
    Modules::PoolSystem::RegisterPoolTypes(registry);
    Modules::CreativeSystem::RegisterCreativeTypes(registry);
    UI::RegisterUiTypes(registry);
    Gameplay::RegisterGameplayTypes(registry);
    // No debug or build condition guards this call.
    Test::RegisterHarnessTypes(registry);
}

} // namespace Loomwork::Core
