#pragma once
// Sets the wallets up once per run, finds them by ID, resets them and saves the changed ones.
// `money` is always set up and found by ID; it is also reset and saved with the others, even
// when it is not listed in `wallets`, so the player's money is never left unsaved.

#include "modules/shared/progress_manager.h"
#include "modules/wallet/wallet.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::WalletSystem {

class WalletsManager : public Shared::ProgressManager<Wallet> {
    KORVEND_COMPONENT(WalletsManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static inline Engine::InstanceRef<WalletsManager> Instance;

    std::shared_ptr<Wallet> money;
    std::vector<std::shared_ptr<Wallet>> wallets;

    WalletsManager();

    void Describe(Engine::FieldVisitor& v) override { v("money", money)("wallets", wallets); }

    const std::shared_ptr<Wallet>& Money() const { return money; }
    // The listed wallets as authored (entries that name no wallet are dropped at set-up).
    const std::vector<std::shared_ptr<Wallet>>& GetAllWallets() const { return wallets; }
    // Exact, case-sensitive; the first wallet listed with an ID wins, then `money`.
    bool TryGetWallet(std::string_view walletID, std::shared_ptr<Wallet>& wallet) const;

    void Setup(Core::LoomworkManager& manager) override;
    // Writes every wallet whose saved amount changed.
    void Save() override;

    // The listed wallets in order, then `money` unless it is listed.
    void ResetAllWallets();
    void ResetCurrentGameAmount();

    void OnDestroy() override;

protected:
    Parts Assets() override { return {money, wallets, _walletsDic}; }

private:
    std::map<std::string, std::shared_ptr<Wallet>, std::less<>> _walletsDic;
};

} // namespace Loomwork::Modules::WalletSystem
