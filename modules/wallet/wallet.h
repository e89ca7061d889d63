#pragma once
// One currency: the saved amount the player owns and the amount gained in the current game.
// Every change of either is announced. Only the saved amount is kept, in the save store under
// "CurrentWalletValue" + walletID, written at the next save after it changed.

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "modules/shared/modify_operation.h"

#include <string>
#include <string_view>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::WalletSystem {

class Wallet : public Engine::Asset {
    KORVEND_ASSET(Wallet)
public:
    static constexpr std::string_view StoreKeyPrefix = "CurrentWalletValue";

    struct WalletModifyData {
        int CurrentAmount = 0;  // after the operation
        int ModifiedAmount = 0; // as asked for, before flooring or the limit; 0 for Reset
        Shared::ModifyOperation Operation = Shared::ModifyOperation::Add;
    };

    std::string walletID = "WalletID";
    std::string walletName = "Wallet Name";
    std::string walletDescription = "Wallet Description";
    std::string walletSprite; // a PNG under content/
    int startAmount = 10;
    bool hasMax = false; // both amounts stay within [0, max]
    int max = 10;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("walletID", walletID)("walletName", walletName)("walletDescription", walletDescription)(
            "walletSprite", walletSprite)("startAmount", startAmount)("hasMax", hasMax)("max", max);
    }

    const std::string& WalletID() const { return walletID; }
    const std::string& WalletName() const { return walletName; }
    const std::string& WalletDescription() const { return walletDescription; }
    const std::string& WalletSprite() const { return walletSprite; }
    int CurrentAmount() const { return _currentAmount; }
    int CurrentGameAmount() const { return _currentGameAmount; }
    // The saved amount changed since it was last loaded or saved.
    bool HasChanged() const { return _hasChanged; }
    std::string StoreKey() const { return std::string(StoreKeyPrefix) + walletID; }

    Engine::Event<int> OnCurrentAmountChanged;
    Engine::Event<int> OnCurrentGameAmountChanged;
    Engine::Event<const WalletModifyData&> OnWalletModified;
    Engine::Event<const WalletModifyData&> OnCurrentGameAmountModified;

    // Loads the saved amount from `store` (which must outlive the wallet's saves) and clears the
    // per-game amount.
    void Setup(Engine::SaveStore& store);
    // Writes the saved amount when `force` is set or it changed.
    void Save(bool force);

    bool Has(int amount) const { return _currentAmount >= amount; }
    // Adds to both amounts, each floored at 0; `amount` may be negative.
    void Add(int amount);
    // Takes from both amounts, each floored at 0. Without `force` it refuses (false, nothing
    // raised) when the saved amount is short.
    bool TryRemove(int amount, bool force);
    // Back to startAmount, with a zero per-game amount.
    void ResetWallet();
    void ResetCurrentGameAmount();

private:
    // Both skip a request equal to the amount held (before the limit), then limit, store, announce.
    void SetCurrentAmount(int value);
    void SetCurrentGameAmount(int value);
    int Limited(int value) const;
    std::string Owner() const;

    bool _hasChanged = false;
    int _currentAmount = 0;
    int _currentGameAmount = 0;
    Engine::SaveStore* _store = nullptr;
};

using WalletModifyData = Wallet::WalletModifyData;

} // namespace Loomwork::Modules::WalletSystem
