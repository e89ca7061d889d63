/*
 * Registers the module's data classes, the item and the shop, as assets, and the manager, the
 * screen and both kinds of slot as components, which is what lets content files name them.
 */
#include "modules/shop/shop_types.h"

#include "engine/content/type_registry.h"
#include "modules/shop/item.h"
#include "modules/shop/shop.h"
#include "modules/shop/shop_item_slot.h"
#include "modules/shop/shop_item_slot_solo.h"
#include "modules/shop/shop_manager.h"
#include "modules/shop/shop_ui.h"

namespace Loomwork::Modules::ShopSystem {

void RegisterShopTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<Item>();
    registry.RegisterAsset<Shop>();
    registry.RegisterComponent<ShopManager>();
    registry.RegisterComponent<ShopUI>();
    registry.RegisterComponent<ShopItemSlot>();
    registry.RegisterComponent<ShopItemSlotSolo>();
}

} // namespace Loomwork::Modules::ShopSystem
