#pragma once
// Registers every component and asset class of the framework.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Core {

void RegisterFrameworkTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Core
