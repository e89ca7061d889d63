#pragma once
// Makes the shop module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::ShopSystem {

void RegisterShopTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::ShopSystem
