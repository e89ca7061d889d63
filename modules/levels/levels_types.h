#pragma once
// Makes the levels module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::LevelsSystem {

void RegisterLevelsTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::LevelsSystem
