#pragma once
// A single authored slot for one item of one shop: the item's icon and price, its open, closed
// and selected markers, following the shop's selection while enabled; its button (the one on its
// own object when none is set) chooses the item.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>

namespace Loomwork::Modules::ShopSystem {

class Item;
class Shop;

class ShopItemSlotSolo : public Engine::Component {
    KORVEND_COMPONENT(ShopItemSlotSolo)
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::GameObject> selectedObject;
    Engine::Ref<Engine::GameObject> openObject;
    Engine::Ref<Engine::GameObject> closeObject;
    std::shared_ptr<Item> item;
    std::shared_ptr<Shop> shop;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("button", button)("itemImage", itemImage)("costText", costText)("selectedObject", selectedObject)(
            "openObject", openObject)("closeObject", closeObject)("item", item)("shop", shop);
    }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Refresh(const std::shared_ptr<Item>& selectedItem);

    std::shared_ptr<Shop> _listenedShop;
    int _selectionListener = 0;
    int _clickListener = 0;
    bool _reportedMissing = false;
};

} // namespace Loomwork::Modules::ShopSystem
