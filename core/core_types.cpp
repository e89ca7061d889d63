/*
 * Hands the core's component classes, the scene loader and its two fade animations included, to
 * the registry passed in, and the settings class as an asset instead of a component. It keeps no
 * state, and RegisterFrameworkTypes calls it ahead of the other modules' registrations.
 */
#include "core/core_types.h"

#include "core/custom_open_in_loomwork.h"
#include "core/game_manager.h"
#include "core/loomwork_manager.h"
#include "core/loomwork_settings.h"
#include "core/loomwork_time_manager.h"
#include "core/scene_loader.h"
#include "core/splash_screen.h"
#include "engine/content/type_registry.h"

namespace Loomwork::Core {

void RegisterCoreTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<LoomworkManager>();
    registry.RegisterComponent<LoomworkTimeManager>();
    registry.RegisterComponent<GameManager>();
    registry.RegisterComponent<CustomOpenInLoomwork>();
    registry.RegisterComponent<Modules::SceneLoaderSystem::SceneLoader>();
    registry.RegisterComponent<Modules::SceneLoaderSystem::FadeInAnimation>();
    registry.RegisterComponent<Modules::SceneLoaderSystem::FadeOutAnimation>();
    registry.RegisterComponent<SplashScreen>();
    registry.RegisterAsset<LoomworkSettings>();
}

} // namespace Loomwork::Core
