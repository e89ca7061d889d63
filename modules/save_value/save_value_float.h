#pragma once
// A fractional option within [minValue, maxValue] ("SaveItemKeyFloat" + itemID), such as a
// volume bound to a slider.

#include "modules/save_value/save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueFloat : public SaveValue<float> {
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

    // Below `minValue` gives `minValue`; otherwise above `maxValue` gives `maxValue`.
    float Clamp(float value) const override
    {
        if (value < minValue) return minValue;
        if (value > maxValue) return maxValue;
        return value;
    }

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }
    float DefaultValue() const override { return initValue; }
};

} // namespace Loomwork::Modules::SaveValueSystem
