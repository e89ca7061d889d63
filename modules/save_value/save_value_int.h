#pragma once
// A whole-number option within [min, max] ("SaveItemKeyInt" + itemID).

#include "modules/save_value/save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueInt : public SaveValue<int> {
    KORVEND_ASSET(SaveValueInt)
public:
    static constexpr std::string_view StoreKeyPrefix = "SaveItemKeyInt";

    int min = 0;
    int max = 10;
    int startValue = 5; // the value of a first run

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseSaveValue::Describe(v);
        v("min", min)("max", max)("startValue", startValue);
    }

    // Below `min` gives `min`; otherwise above `max` gives `max` (so `min` > `max` is tolerated).
    int Clamp(int value) const override
    {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }
    int DefaultValue() const override { return startValue; }
};

} // namespace Loomwork::Modules::SaveValueSystem
