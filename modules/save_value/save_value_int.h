#pragma once
// A whole-number option within [min, max] ("SaveItemKeyInt" + itemID).

#include "engine/core/event.h"
#include "modules/save_value/base_save_value.h"

#include <string_view>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueInt : public BaseSaveValue {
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

    int CurrentValue() const { return _currentValue; }
    bool HasChanged() const override { return _hasChanged; }
    // Raised with the new value by every change and by set-up.
    Engine::Event<int> OnValueChanged;

    // Clamps, stores, announces and marks the value changed, even when it is the value held.
    void SetValue(int value);

    // A stored value outside the range is clamped in memory only, until the value changes.
    void Setup(Engine::SaveStore& store) override;
    void Save() override;

    // Below `min` gives `min`; otherwise above `max` gives `max` (so `min` > `max` is tolerated).
    int Clamp(int value) const;

protected:
    std::string GetStoreKey() const override { return std::string(StoreKeyPrefix) + itemID; }

private:
    void SetCurrentValue(int value);

    bool _hasChanged = false;
    int _currentValue = 0;
};

} // namespace Loomwork::Modules::SaveValueSystem
