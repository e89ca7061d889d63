/*
 * Registers the wallet as an asset type, and its manager and display as component types, with the
 * registry that is passed in.
 */
#include "modules/wallet/wallet_types.h"

#include "engine/content/type_registry.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallet_display.h"
#include "modules/wallet/wallets_manager.h"

namespace Loomwork::Modules::WalletSystem {

void RegisterWalletTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<Wallet>();
    registry.RegisterComponent<WalletsManager>();
    registry.RegisterComponent<WalletDisplay>();
}

} // namespace Loomwork::Modules::WalletSystem
