/*
 * Registers the sound effect as an asset and its manager as a component with the engine's type
 * registry.
 */
#include "modules/sound/sound_types.h"

#include "engine/content/type_registry.h"
#include "modules/sound/sound_manager.h"

namespace Loomwork::Modules::SoundSystem {

void RegisterSoundTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<SoundData>();
    registry.RegisterComponent<SoundManager>();
}

} // namespace Loomwork::Modules::SoundSystem
