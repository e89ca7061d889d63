#pragma once
// Makes the creative pointer loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::CreativeSystem {

void RegisterCreativeTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::CreativeSystem
