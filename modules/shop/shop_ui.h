#pragma once
// The shop screen: one slot per item of its shop, copied from a template into a paged layout in
// shop order, opened on the page of the selected item. While enabled, every slot follows the
// shop's selection.

#include "engine/core/component.h"
#include "modules/shop/shop.h"
#include "modules/shop/shop_item_slot.h"
#include "ui/pages_layout/pages_layout_group.h"

#include <memory>
#include <vector>

namespace Loomwork::Modules::ShopSystem {

class ShopUI : public Engine::Component {
    KORVEND_COMPONENT(ShopUI)
public:
    std::shared_ptr<Shop> shop;
    Engine::Ref<Loomwork::UI::PagesLayout::PagesLayoutGroup> pagesLayoutGroup;
    Engine::Ref<ShopItemSlot> slotPrefab;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("shop", shop)("pagesLayoutGroup", pagesLayoutGroup)("slotPrefab", slotPrefab);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Passes the choice to the shop (for controls bound in the scenes).
    bool TrySelectItem(const std::shared_ptr<Item>& item);
    const std::vector<Engine::Ref<ShopItemSlot>>& Slots() const { return _shopItemSlots; }

private:
    void UpdateSlots(const std::shared_ptr<Item>& selectedItem);

    std::vector<Engine::Ref<ShopItemSlot>> _shopItemSlots;
    std::shared_ptr<Shop> _listened;
    int _listener = 0;
};

} // namespace Loomwork::Modules::ShopSystem
