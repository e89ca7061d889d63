#pragma once
// An on/off option ("SaveItemKeyBool" + itemID), such as the sound settings.

#include "modules/save_value/save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueBool : public SaveValue<bool> {
    KORVEND_ASSET(SaveValueBool)
public:
    static constexpr std::string_view StoreKeyPrefix = "SaveItemKeyBool";

    bool initValue = true; // the value of a first run

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseSaveValue::Describe(v);
        v("initValue", initValue);
    }

    void Toggle() { SetValue(!CurrentValue()); }

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }
    bool DefaultValue() const override { return initValue; }
};

} // namespace Loomwork::Modules::SaveValueSystem
