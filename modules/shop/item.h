#pragma once
// One thing a shop sells: a price in one wallet, and whether the player owns it. Free items are
// open from the start; a bought one stays open for good. The open state is kept in the save store
// under "ItemOpen" + the asset's own name (its file name, not itemName), written the moment it is
// bought.

#include "engine/content/asset.h"
#include "engine/core/handle.h"
#include "modules/shop/item_icon.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class SaveStore;
} // namespace Engine

namespace Loomwork::Modules::ShopSystem {

class Item : public Engine::Asset {
    KORVEND_ASSET(Item)
public:
    static constexpr std::string_view StoreKeyPrefix = "ItemOpen";

    std::string itemName = "Name";
    std::string itemDescription = "Description";
    ItemIcon itemSprite;
    // What the item stands for in the game (a template); the shop itself never reads it.
    Engine::Ref<Engine::GameObject> itemGameObject;
    std::string walletName = "Money"; // the ID of the wallet that pays
    int cost = 20;
    bool isFree = false;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("itemName", itemName)("itemDescription", itemDescription)("itemSprite", itemSprite)(
            "itemGameObject", itemGameObject)("walletName", walletName);
        v.AtLeast("cost", cost, 0);
        v("isFree", isFree);
    }

    const std::string& ItemName() const { return itemName; }
    const std::string& ItemDescription() const { return itemDescription; }
    const ItemIcon& ItemSprite() const { return itemSprite; }
    Engine::GameObject* ItemGameObject() const { return itemGameObject.Get(); }
    const std::string& WalletName() const { return walletName; }
    int Cost() const { return cost; }
    bool IsOpen() const { return isFree || _isOpen; }
    std::string StoreKey() const { return std::string(StoreKeyPrefix) + name(); }

    // Loads the bought state from `store` (which must outlive the item), isFree when absent.
    virtual void Setup(Engine::SaveStore& store);
    // Opens the item and writes it at once; false when it was already bought. Free items that
    // were never bought are bought like any other.
    virtual bool TryBuy();

protected:
    void SetIsOpen(bool open) { _isOpen = open; }

    bool _isOpen = false;
    Engine::SaveStore* _store = nullptr;
};

} // namespace Loomwork::Modules::ShopSystem
