#pragma once
// Makes the framework core's components and assets loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Core {

void RegisterCoreTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Core
