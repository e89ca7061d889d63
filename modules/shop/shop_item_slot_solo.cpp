/*
 * Paints a slot from its item, then lets the shop's events drive it. Start draws the price and
 * icon and attaches the click; enabling hooks the selection event and repaints the markers. A
 * click goes to the shop, and the selected marker moves when the shop announces the selection, not
 * in the click handler.
 */
#include "modules/shop/shop_item_slot_solo.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/shop/item.h"
#include "modules/shop/shop.h"
#include "modules/shop/slot_display.h"

namespace Loomwork::Modules::ShopSystem {

void ShopItemSlotSolo::Awake()
{
    if (!button) button = gameObject().GetComponent<Engine::Button>();
}

void ShopItemSlotSolo::OnEnable()
{
    if (!shop || !item) {
        // Once per slot: it is enabled again with every menu that shows it.
        if (!_reportedMissing)
            Engine::Log::Error("ShopItemSlotSolo '" + gameObject().Path() + "': " + (shop ? "no item" : "no shop") +
                               " is set; it shows nothing");
        _reportedMissing = true;
        return;
    }
    // The subscribed shop is kept apart from the public field, so OnDisable removes the listener
    // from the right event even if `shop` was reassigned meanwhile.
    _listenedShop = shop;
    _selectionListener = _listenedShop->OnSelectedItemChanged.Add(
        [self = Engine::Ref<ShopItemSlotSolo>(this)](const std::shared_ptr<Item>& selected) {
            if (self) self->Refresh(selected);
        });
    // Changes made while the slot was disabled were not heard, so the markers catch up here.
    Refresh(shop->SelectedItem());
}

void ShopItemSlotSolo::Start()
{
    if (!item) return;
    ShowItem(*item, itemImage.Get(), costText.Get());
    ShowOpenState(*item, openObject.Get(), closeObject.Get());
    if (!button) {
        Engine::Log::Error("ShopItemSlotSolo '" + gameObject().Path() + "' has no button; its item cannot be chosen");
        return;
    }
    _clickListener = button->onClick.AddListener([self = Engine::Ref<ShopItemSlotSolo>(this)] {
        if (self && self->shop) self->shop->TrySelectItem(self->item);
    });
}

void ShopItemSlotSolo::Refresh(const std::shared_ptr<Item>& selectedItem)
{
    ShowSelection(item, selectedItem, openObject.Get(), closeObject.Get(), selectedObject.Get());
}

void ShopItemSlotSolo::OnDisable()
{
    if (_listenedShop) _listenedShop->OnSelectedItemChanged.Remove(_selectionListener);
    _listenedShop.reset();
    _selectionListener = 0;
}

void ShopItemSlotSolo::OnDestroy()
{
    // Id 0 stands for no listener, as when Start returned before adding one.
    if (_clickListener && button) button->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

} // namespace Loomwork::Modules::ShopSystem
