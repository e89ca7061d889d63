#pragma once
// A list of items of which the player chooses one. Choosing an open item selects it; choosing a
// closed one buys it from its wallet first. The selection is kept in the save store under
// "SelectedItem" + shopID, written the moment it changes.
//
// Mending, each with a warning: a stored index outside the list (the list was shortened, or the
// save is damaged) selects the first item instead; a stored choice of an item that was never
// bought selects the first open item. The stored index and every item's open state are left as
// they are until the player chooses again. Items that are not in the list are never selected.

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "modules/shop/item.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::ShopSystem {

class Shop : public Engine::Asset {
    KORVEND_ASSET(Shop)
public:
    static constexpr std::string_view StoreKeyPrefix = "SelectedItem";
    static constexpr const char* NoMoneyText = "No Money";
    static constexpr float NoMoneySeconds = 1;

    std::string shopID = "Shop ID";
    std::vector<std::shared_ptr<Item>> allItems;

    void Describe(Engine::FieldVisitor& v) override { v("shopID", shopID)("allItems", allItems); }

    const std::string& ShopID() const { return shopID; }
    const std::vector<std::shared_ptr<Item>>& AllItems() const { return allItems; }
    int SelectedItemIndex() const { return _selectedItemIndex; }
    // Null only when the shop has no items.
    std::shared_ptr<Item> SelectedItem() const;
    std::string StoreKey() const { return std::string(StoreKeyPrefix) + shopID; }

    Engine::Event<const std::shared_ptr<Item>&> OnSelectedItemChanged;

    // Loads the selection from `store` (which must outlive the shop) and sets every item up.
    void Setup(Engine::SaveStore& store);
    // Selects `item`, buying it first when it is closed. False, with nothing changed, when it is
    // already selected, is not one of this shop's items, has no wallet registered under its
    // wallet name, or cannot be paid for ("No Money" is logged and shown for 1 s).
    bool TrySelectItem(const std::shared_ptr<Item>& item);

private:
    void SetSelectedItemIndex(int index) { _selectedItemIndex = index; }
    // The first position of `item` in allItems; -1 when it is not there.
    int IndexOf(const Item& item) const;
    void MendClosedSelection();
    std::string Owner() const;

    int _selectedItemIndex = 0;
    Engine::SaveStore* _store = nullptr;
};

} // namespace Loomwork::Modules::ShopSystem
