#pragma once
// A fractional option within [minValue, maxValue] ("SaveItemKeyFloat" + itemID), such as a
// volume bound to a slider.

#include "engine/core/event.h"
#include "modules/save_value/base_save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueFloat : public BaseSaveValue {
    KORVEND_ASSET(SaveValueFloat)
public:
    static constexpr std::string_view StoreKeyPrefix = "SaveItemKeyFloat";

    float minValue = 0;
    float maxValue = 1.0f;
    float initValue = 1.0f; // the value of a first run

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseSaveValue::Describe(v);
        v("minValue", minValue)("maxValue", maxValue)("initValue", initValue);
    }

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float CurrentValue() const { return _currentValue; }
    bool HasChanged() const override { return _hasChanged; }
    // Raised with the new value by every change and by set-up.
    Engine::Event<float> OnValueChanged;

    // Clamps, stores, announces and marks the value changed, even when it is the value held.
    // Not-a-number is refused with a warning: it would pass any range unclamped.
    void SetValue(float value);

    // A stored value outside the range is clamped in memory only, until the value changes; a
    // stored not-a-number gives initValue, with a warning.
    void Setup(Engine::SaveStore& store) override;
    void Save() override;

    // Below `minValue` gives `minValue`; otherwise above `maxValue` gives `maxValue`.
    float Clamp(float value) const;

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }

private:
    void SetCurrentValue(float value);

    bool _hasChanged = false;
    float _currentValue = 0;
};

} // namespace Loomwork::Modules::SaveValueSystem
