#pragma once
// An on/off option ("SaveItemKeyBool" + itemID), such as the sound settings.

#include "engine/core/event.h"
#include "modules/save_value/base_save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueBool : public BaseSaveValue {
    KORVEND_ASSET(SaveValueBool)
public:
    static constexpr std::string_view StoreKeyPrefix = "SaveItemKeyBool";

    bool initValue = true; // the value of a first run

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseSaveValue::Describe(v);
        v("initValue", initValue);
    }

    bool CurrentValue() const { return _currentValue; }
    bool HasChanged() const override { return _hasChanged; }
    // Raised with the new value by every change and by set-up.
    Engine::Event<bool> OnValueChanged;

    // Stores, announces and marks the value changed, even when it is the value already held.
    void SetValue(bool value);
    void Toggle();

    void Setup(Engine::SaveStore& store) override;
    void Save() override;

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }

private:
    void SetCurrentValue(bool value);

    bool _hasChanged = false;
    bool _currentValue = false;
};

} // namespace Loomwork::Modules::SaveValueSystem
