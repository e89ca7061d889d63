#pragma once
// Makes the gameplay kit's components loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Gameplay {

void RegisterGameplayTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Gameplay
