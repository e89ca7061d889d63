#pragma once
// Makes the wallet module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::WalletSystem {

void RegisterWalletTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::WalletSystem
