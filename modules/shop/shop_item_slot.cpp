/*
 * Fills one slot with an item and ties the slot's button to the shop. Setup keeps the item that
 * UpdateSlot later compares with the selected one. When it runs again for another item, the old
 * click listener is removed before the new one is added, so one click makes one choice.
 */
#include "modules/shop/shop_item_slot.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/shop/item.h"
#include "modules/shop/shop.h"
#include "modules/shop/shop_ui.h"
#include "modules/shop/slot_display.h"

namespace Loomwork::Modules::ShopSystem {

void ShopItemSlot::Setup(std::shared_ptr<Item> item, ShopUI& shopUI)
{
    _item = std::move(item);
    if (!_item) return;
    ShowItem(*_item, itemImage.Get(), costText.Get());
    if (nameText) nameText->text = _item->ItemName();
    ShowOpenState(*_item, openObject.Get(), closeObject.Get());

    StopListening();
    if (!button) {
        Engine::Log::Error("ShopItemSlot '" + gameObject().Path() + "' has no button; its item cannot be chosen");
        return;
    }
    _listened = button;
    // The shop is looked up at click time, so a shop set on the UI later is the one used.
    _clickListener = button->onClick.AddListener([ui = Engine::Ref<ShopUI>(&shopUI), item = _item] {
        if (ui && ui->shop) ui->shop->TrySelectItem(item);
    });
}

void ShopItemSlot::UpdateSlot(const std::shared_ptr<Item>& selectedItem)
{
    ShowSelection(_item, selectedItem, openObject.Get(), closeObject.Get(), selectedObject.Get());
}

void ShopItemSlot::StopListening()
{
    // Uses the button that was subscribed, as the public field may point elsewhere by now; id 0
    // means no listener.
    if (_clickListener && _listened) _listened->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
    _listened = {};
}

void ShopItemSlot::OnDestroy() { StopListening(); }

} // namespace Loomwork::Modules::ShopSystem
