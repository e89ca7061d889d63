/*
 * Keeps one selected index into the item list and moves it in step with payment, purchase and the
 * save store. Setup must come first: it cleans the list, restores the index and loads the items'
 * open states. TrySelectItem then runs its checks, pays if the item is closed, moves the index,
 * tells the listeners and lastly stores the index.
 */
#include "modules/shop/shop.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/notification/notification_manager.h"
#include "modules/shared/checked_store.h"
#include "modules/wallet/wallets_manager.h"

namespace Loomwork::Modules::ShopSystem {

std::string Shop::Owner() const { return "Shop '" + shopID + "'"; }

std::shared_ptr<Item> Shop::SelectedItem() const
{
    if (_selectedItemIndex < 0 || std::size_t(_selectedItemIndex) >= allItems.size()) return nullptr;
    return allItems[std::size_t(_selectedItemIndex)];
}

int Shop::IndexOf(const Item& item) const
{
    // Compares addresses, so another Item object with the same contents is not found.
    for (std::size_t i = 0; i < allItems.size(); ++i)
        if (allItems[i].get() == &item) return int(i);
    return -1;
}

void Shop::Setup(Engine::SaveStore& store)
{
    _store = &store;
    std::size_t before = allItems.size();
    // Empty entries go before the index is checked, since removing them shifts the later items and
    // shortens the valid range.
    std::erase(allItems, nullptr);
    if (allItems.size() != before)
        Engine::Log::Error(Owner() + ": " + std::to_string(before - allItems.size()) +
                           " entries of allItems name no item; they are left out");

    int loaded = Shared::ReadStoredInt(store, StoreKey(), 0, Owner());
    // With 3 items, a stored 3 or -1 becomes 0. In an empty list no index is valid, so the loaded
    // one stays and SelectedItem gives null.
    if (!allItems.empty() && (loaded < 0 || std::size_t(loaded) >= allItems.size())) {
        Engine::Log::Warning(Owner() + ": the save store holds " + std::to_string(loaded) + " under \"" + StoreKey() +
                             "\", but the shop has " + std::to_string(allItems.size()) +
                             " items; the first item is selected until the player chooses again");
        loaded = 0;
    }
    SetSelectedItemIndex(loaded);
    if (!OnSelectedItemChanged.Empty()) OnSelectedItemChanged.Invoke(SelectedItem());
    for (auto& item : allItems) item->Setup(store);
    // Must follow the items' own Setup, because it reads IsOpen. An entry of another type was read
    // as the default 0 and is no choice to mend.
    if (store.TypeOf(StoreKey()) == Engine::StoreType::Int) MendClosedSelection();
}

// Only open items are ever chosen, so a stored choice of a closed one means the list changed
// under it (an item added or moved before it) or the save was damaged: the player may not use
// what they never bought. A fresh store keeps its first item, open or not.
void Shop::MendClosedSelection()
{
    std::shared_ptr<Item> selected = SelectedItem();
    if (!selected || selected->IsOpen()) return;
    // With items closed, open, closed and a stored 2, index 1 is selected. When none is open, the
    // loop ends and the closed selection stays.
    for (std::size_t i = 0; i < allItems.size(); ++i) {
        if (!allItems[i]->IsOpen()) continue;
        Engine::Log::Warning(Owner() + ": the stored selection, '" + selected->name() + "', was never bought; '" +
                             allItems[i]->name() + "' is selected until the player chooses again");
        SetSelectedItemIndex(int(i));
        OnSelectedItemChanged.Invoke(SelectedItem());
        return;
    }
}

bool Shop::TrySelectItem(const std::shared_ptr<Item>& item)
{
    if (!item) {
        Engine::Log::Warning(Owner() + ": no item to select; nothing changes");
        return false;
    }
    if (SelectedItem() == item) return false;
    int index = IndexOf(*item);
    if (index < 0) {
        Engine::Log::Warning(Owner() + ": the item '" + item->name() + "' is not one of its items; nothing changes");
        return false;
    }

    if (item->IsOpen()) {
        SetSelectedItemIndex(index);
        OnSelectedItemChanged.Invoke(SelectedItem());
    } else {
        auto* wallets = WalletSystem::WalletsManager::Instance.Get();
        std::shared_ptr<WalletSystem::Wallet> wallet;
        if (!wallets || !wallets->TryGetWallet(item->WalletName(), wallet)) return false;
        // Payment comes before the index moves and the item opens, so a refusal leaves both as
        // they were.
        if (!wallet->TryRemove(item->Cost(), false)) {
            Engine::Log::Info(NoMoneyText);
            using NotificationSystem::NotificationIconType;
            if (auto* notifications = NotificationSystem::NotificationManager::Instance.Get())
                notifications->Notify(NoMoneyText, NoMoneySeconds, NotificationIconType::Idle, true);
            return false;
        }
        // The index must move first, because the next line buys whatever SelectedItem returns.
        SetSelectedItemIndex(index);
        SelectedItem()->TryBuy();
        OnSelectedItemChanged.Invoke(SelectedItem());
    }

    // Stores the member, not the local index: if a listener has selected another item meanwhile,
    // that later choice is the one kept.
    if (_store) _store->SetInt(StoreKey(), _selectedItemIndex);
    else Engine::Log::Warning(Owner() + " was never set up, so its selection is not saved");
    return true;
}

} // namespace Loomwork::Modules::ShopSystem
