#pragma once
// A player's option that survives between runs: one value of one kind, kept in memory, announced
// on every change and written to the save store under the kind's prefix + itemID at the next
// save after it changed. The kinds: SaveValueBool, SaveValueInt, SaveValueFloat.

#include "engine/content/asset.h"

#include <string>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::SaveValueSystem {

class BaseSaveValue : public Engine::Asset {
public:
    std::string itemID = "ID";
    std::string itemName = "Item Name";
    std::string itemSprite; // a PNG under content/

    void Describe(Engine::FieldVisitor& v) override
    {
        v("itemID", itemID)("itemName", itemName)("itemSprite", itemSprite);
    }

    const std::string& ItemID() const { return itemID; }
    const std::string& ItemName() const { return itemName; }
    const std::string& ItemSprite() const { return itemSprite; }

    // Loads the value from `store` (which must outlive the value's saves) and announces it.
    virtual void Setup(Engine::SaveStore& store) = 0;
    // Writes the value if it changed since it was loaded or last saved.
    virtual void Save() = 0;
    virtual bool HasChanged() const = 0;

protected:
    virtual std::string GetStoreKey() const = 0;
    // "SaveValueInt 'Volume'", for log lines.
    std::string Owner() const { return std::string(TypeName()) + " '" + itemID + "'"; }
    // The store of the last Setup; warns and gives null before the first one.
    Engine::SaveStore* StoreToSave() const;

    Engine::SaveStore* _store = nullptr;
};

} // namespace Loomwork::Modules::SaveValueSystem
