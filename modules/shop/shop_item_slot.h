#pragma once
// One item on the shop screen, made by ShopUI from its template: the item's icon, price and (when
// `nameText` is set) name, its open, closed and selected markers, and a button that chooses it in
// the ShopUI's shop.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>

namespace Loomwork::Modules::ShopSystem {

class Item;
class ShopUI;

class ShopItemSlot : public Engine::Component {
    KORVEND_COMPONENT(ShopItemSlot)
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> itemImage;
    Engine::Ref<Engine::Text> costText;
    Engine::Ref<Engine::GameObject> selectedObject; // shown while the item is selected
    Engine::Ref<Engine::GameObject> openObject;     // shown while it is open
    Engine::Ref<Engine::GameObject> closeObject;    // shown while it is closed
    Engine::Ref<Engine::Text> nameText;             // optional

    void Describe(Engine::FieldVisitor& v) override
    {
        v("button", button)("itemImage", itemImage)("costText", costText)("selectedObject", selectedObject)(
            "openObject", openObject)("closeObject", closeObject)("nameText", nameText);
    }

    // Shows `item` and makes the button choose it in the shop of `shopUI`. The selected marker is
    // left to the next UpdateSlot.
    void Setup(std::shared_ptr<Item> item, ShopUI& shopUI);
    void UpdateSlot(const std::shared_ptr<Item>& selectedItem);
    const std::shared_ptr<Item>& ShownItem() const { return _item; }

    void OnDestroy() override;

private:
    void StopListening();

    std::shared_ptr<Item> _item;
    int _clickListener = 0;
    Engine::Ref<Engine::Button> _listened;
};

} // namespace Loomwork::Modules::ShopSystem
