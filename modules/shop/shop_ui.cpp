/*
 * Builds the slots when the component wakes, then pushes selection changes into them. Awake must
 * run before OnEnable, whose first repaint walks the list Awake fills. A choice travels to the
 * shop and comes back as its selection event, so the slots follow the shop's answer rather than
 * the request.
 */
#include "modules/shop/shop_ui.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace Loomwork::Modules::ShopSystem {

void ShopUI::Awake()
{
    const std::string where = "ShopUI '" + gameObject().Path() + "': ";
    ShopItemSlot* prefab = slotPrefab.Get();
    // Hidden before the checks, so the bare template stays out of sight even when a missing
    // reference ends the method early.
    if (prefab) prefab->gameObject().SetActive(false);
    auto* layout = pagesLayoutGroup.Get();
    if (!shop || !prefab || !layout) {
        Engine::Log::Error(where +
                           (!shop     ? "shop"
                            : !prefab ? "slotPrefab"
                                      : "pagesLayoutGroup") +
                           " is not set; no item is shown");
        return;
    }
    for (const std::shared_ptr<Item>& item : shop->AllItems()) {
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), prefab->transform().parent());
        // The template was switched off above, so the copy is switched on explicitly.
        copy->SetActive(true);
        layout->AddItem(copy);
        auto* slot = copy->GetComponent<ShopItemSlot>();
        if (!slot) continue; // the copier has said what it could not make
        slot->Setup(item, *this);
        _shopItemSlots.emplace_back(slot);
        if (item == shop->SelectedItem()) layout->SetPageTo(copy, true);
    }
}

void ShopUI::OnEnable()
{
    if (!shop) return;
    // Remembered separately so that OnDisable detaches from this shop even if `shop` has been
    // changed since.
    _listened = shop;
    _listener =
        _listened->OnSelectedItemChanged.Add([self = Engine::Ref<ShopUI>(this)](const std::shared_ptr<Item>& item) {
            if (self) self->UpdateSlots(item);
        });
    UpdateSlots(shop->SelectedItem());
}

void ShopUI::OnDisable()
{
    if (_listened) _listened->OnSelectedItemChanged.Remove(_listener);
    _listened.reset();
    _listener = 0;
}

bool ShopUI::TrySelectItem(const std::shared_ptr<Item>& item)
{
    if (!shop) {
        Engine::Log::Warning("ShopUI '" + gameObject().Path() + "': no shop is set; nothing is selected");
        return false;
    }
    return shop->TrySelectItem(item);
}

void ShopUI::UpdateSlots(const std::shared_ptr<Item>& selectedItem)
{
    // A handle that no longer leads to a slot is passed over.
    for (auto& slot : _shopItemSlots)
        if (slot) slot->UpdateSlot(selectedItem);
}

} // namespace Loomwork::Modules::ShopSystem
