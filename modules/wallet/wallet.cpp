/*
 * Keeps two running amounts: an operation applies the same request to the saved amount and then to
 * the per-game one. For each, the changed event comes first, if the setter raises it, and the
 * modified event follows. Saving is separate: operations just raise a flag, and Save writes later
 * through the store that Setup was given.
 */
#include "modules/wallet/wallet.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/shared/checked_math.h"
#include "modules/shared/checked_store.h"

#include <algorithm>

namespace Loomwork::Modules::WalletSystem {

using Shared::ModifyOperation;

std::string Wallet::Owner() const { return "Wallet '" + walletID + "'"; }

// Without a maximum the value passes untouched, negatives included, so Add and TryRemove floor at
// 0 themselves. With max 10, 14 becomes 10 and -3 becomes 0.
int Wallet::Limited(int value) const
{
    if (!hasMax) return value;
    if (value < 0) return 0;
    if (value > max) return max;
    return value;
}

void Wallet::SetCurrentAmount(int value)
{
    // The raw request is compared: holding 10 with max 10, a request for 14 gets past this check
    // and 10 is announced again.
    if (value == _currentAmount) return;
    _currentAmount = Limited(value);
    OnCurrentAmountChanged.Invoke(_currentAmount);
}

void Wallet::SetCurrentGameAmount(int value)
{
    if (value == _currentGameAmount) return;
    _currentGameAmount = Limited(value);
    OnCurrentGameAmountChanged.Invoke(_currentGameAmount);
}

void Wallet::Setup(Engine::SaveStore& store)
{
    _store = &store;
    std::string key = StoreKey();
    int loaded = Shared::ReadStoredInt(store, key, startAmount, Owner());
    if (loaded < 0) {
        // No operation leaves a wallet below 0, so this is a damaged save.
        Engine::Log::Warning(Owner() + ": the save store holds " + std::to_string(loaded) + " under \"" + key +
                             "\", below 0; 0 is used until a new amount is saved");
        loaded = 0;
    }
    SetCurrentAmount(loaded);
    SetCurrentGameAmount(0);
    // What was just loaded needs no writing back.
    _hasChanged = false;
}

void Wallet::Save(bool force)
{
    if (!force && !_hasChanged) return;
    if (!_store) {
        Engine::Log::Warning(Owner() + " was never set up, so it has no store to be saved in");
        return;
    }
    _store->SetInt(StoreKey(), _currentAmount);
    _hasChanged = false;
}

void Wallet::Add(int amount)
{
    SetCurrentAmount(std::max(0, Shared::SaturatingAdd(_currentAmount, amount)));
    OnWalletModified.Invoke({_currentAmount, amount, ModifyOperation::Add});
    _hasChanged = true;
    SetCurrentGameAmount(std::max(0, Shared::SaturatingAdd(_currentGameAmount, amount)));
    OnCurrentGameAmountModified.Invoke({_currentGameAmount, amount, ModifyOperation::Add});
}

bool Wallet::TryRemove(int amount, bool force)
{
    if (_currentAmount < amount && !force) return false;
    SetCurrentAmount(std::max(0, Shared::SaturatingSubtract(_currentAmount, amount)));
    OnWalletModified.Invoke({_currentAmount, amount, ModifyOperation::Remove});
    _hasChanged = true;
    // The per-game amount is floored on its own: with 50 saved and 5 gained, removing 20 leaves 30
    // and 0.
    SetCurrentGameAmount(std::max(0, Shared::SaturatingSubtract(_currentGameAmount, amount)));
    OnCurrentGameAmountModified.Invoke({_currentGameAmount, amount, ModifyOperation::Remove});
    return true;
}

void Wallet::ResetWallet()
{
    SetCurrentAmount(startAmount);
    OnWalletModified.Invoke({_currentAmount, 0, ModifyOperation::Reset});
    _hasChanged = true;
    ResetCurrentGameAmount();
}

void Wallet::ResetCurrentGameAmount()
{
    // Already at 0, the setter announces nothing, yet the reset event below is still raised.
    SetCurrentGameAmount(0);
    OnCurrentGameAmountModified.Invoke({_currentGameAmount, 0, ModifyOperation::Reset});
}

} // namespace Loomwork::Modules::WalletSystem
