#include "modules/wallet/wallets_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

#include <algorithm>

namespace Loomwork::Modules::WalletSystem {
namespace {

constexpr const char* ReportSection = "wallets";

} // namespace

template <class F>
void WalletsManager::ForEachWallet(F&& f)
{
    for (auto& wallet : wallets)
        if (wallet) f(*wallet);
    if (money && std::find(wallets.begin(), wallets.end(), money) == wallets.end()) f(*money);
}

void WalletsManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    _walletsDic.clear();
    auto& store = runtime().Service<Engine::Stores>().save();

    std::size_t before = wallets.size();
    std::erase(wallets, nullptr);
    if (wallets.size() != before)
        Engine::Log::Error("WalletsManager '" + gameObject().Path() + "': " + std::to_string(before - wallets.size()) +
                           " entries of wallets name no wallet; they are left out");
    for (auto& wallet : wallets) {
        _walletsDic.try_emplace(wallet->walletID, wallet);
        wallet->Setup(store);
    }
    if (money) {
        money->Setup(store);
        _walletsDic.try_emplace(money->walletID, money);
    } else {
        Engine::Log::Error("WalletsManager '" + gameObject().Path() + "': no money wallet is set; Money is empty");
    }

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<WalletsManager>(this)] {
        if (!self) return nlohmann::json();
        nlohmann::json section = nlohmann::json::object();
        for (const auto& [id, wallet] : self->_walletsDic)
            section[id] = {{"amount", wallet->CurrentAmount()}, {"game", wallet->CurrentGameAmount()}};
        return section;
    });
}

void WalletsManager::Save()
{
    ForEachWallet([](Wallet& wallet) { wallet.Save(false); });
}

bool WalletsManager::TryGetWallet(std::string_view walletID, std::shared_ptr<Wallet>& wallet) const
{
    auto it = _walletsDic.find(walletID);
    if (it == _walletsDic.end()) return false;
    wallet = it->second;
    return true;
}

void WalletsManager::ResetAllWallets()
{
    ForEachWallet([](Wallet& wallet) { wallet.ResetWallet(); });
}

void WalletsManager::ResetCurrentGameAmount()
{
    ForEachWallet([](Wallet& wallet) { wallet.ResetCurrentGameAmount(); });
}

WalletsManager::~WalletsManager()
{
    if (Instance == this) Instance = nullptr;
}

void WalletsManager::OnDestroy()
{
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::WalletSystem
