#pragma once
// Makes the sound module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::SoundSystem {

void RegisterSoundTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::SoundSystem
