#pragma once
// Makes the pool module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::PoolSystem {

void RegisterPoolTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::PoolSystem
