/*
 * Loads and records whether an item was bought. TryBuy takes no payment, so the caller charges the
 * wallet first; without a prior Setup the item opens in memory only.
 */
#include "modules/shop/item.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::ShopSystem {

void Item::Setup(Engine::SaveStore& store)
{
    _store = &store;
    SetIsOpen(Shared::ReadStoredBool(store, StoreKey(), isFree, "Item '" + name() + "'"));
}

bool Item::TryBuy()
{
    if (_isOpen) return false;
    SetIsOpen(true);
    if (_store) _store->SetBool(StoreKey(), true);
    else Engine::Log::Warning("Item '" + name() + "' was never set up, so its purchase is not saved");
    return true;
}

} // namespace Loomwork::Modules::ShopSystem
