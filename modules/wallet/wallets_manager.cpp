/*
 * Carries out set-up, saving and resetting for a group of wallets by handing each wallet to a
 * small lambda through the base's ForEachAsset, while lookups go through its Find. Setup also
 * publishes the manager as Instance, which OnDestroy takes back.
 */
#include "modules/wallet/wallets_manager.h"

#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

namespace Loomwork::Modules::WalletSystem {
namespace {

constexpr const char* ReportSection = "wallets";

nlohmann::json Report(const Wallet& wallet)
{
    return {{"amount", wallet.CurrentAmount()}, {"game", wallet.CurrentGameAmount()}};
}

} // namespace

WalletsManager::WalletsManager()
    : ProgressManager({&Wallet::walletID, "wallets", "wallet", "no money wallet is set; Money is empty", ReportSection,
                       Report, false})
{
}

void WalletsManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    SetupAssets();
}

void WalletsManager::Save()
{
    ForEachAsset([](Wallet& wallet) { wallet.Save(false); });
}

bool WalletsManager::TryGetWallet(std::string_view walletID, std::shared_ptr<Wallet>& wallet) const
{
    return Find(_walletsDic, walletID, wallet);
}

void WalletsManager::ResetAllWallets()
{
    ForEachAsset([](Wallet& wallet) { wallet.ResetWallet(); });
}

void WalletsManager::ResetCurrentGameAmount()
{
    ForEachAsset([](Wallet& wallet) { wallet.ResetCurrentGameAmount(); });
}

void WalletsManager::OnDestroy()
{
    // A manager that is not the current Instance leaves without touching anything, so destroying
    // it can't clear the pointer or remove the report section of the one in use.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::WalletSystem
