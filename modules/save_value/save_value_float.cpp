/*
 * Holds a float within the authored range and in step with the save store. SetValue and Setup both
 * screen out NaN before SetCurrentValue clamps, stores and announces; SetValue then raises the
 * changed flag, while Setup lowers it.
 */
#include "modules/save_value/save_value_float.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/shared/checked_store.h"

#include <cmath>

namespace Loomwork::Modules::SaveValueSystem {

float SaveValueFloat::Clamp(float value) const
{
    // With the default range, 1.4 gives 1 and -0.2 gives 0. Both comparisons are false for NaN,
    // which would come out unchanged.
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

void SaveValueFloat::SetCurrentValue(float value)
{
    _currentValue = Clamp(value);
    OnValueChanged.Invoke(_currentValue);
}

void SaveValueFloat::SetValue(float value)
{
    if (std::isnan(value)) {
        Engine::Log::Warning(Owner() + ": SetValue was given NaN, which is not a number; the value stays " +
                             Shared::FormatFloat(_currentValue));
        return;
    }
    SetCurrentValue(value);
    _hasChanged = true;
}

void SaveValueFloat::Setup(Engine::SaveStore& store)
{
    _store = &store;
    std::string key = GetStoreKey();
    float loaded = Shared::ReadStoredFloat(store, key, initValue, Owner());
    if (std::isnan(loaded)) {
        Engine::Log::Warning(Owner() + ": the save store holds NaN under \"" + key +
                             "\", which is not a number; initValue is used until a new value is saved");
        // The default is still clamped below: an initValue of 2 with the default range is held as
        // 1.
        loaded = initValue;
    }
    SetCurrentValue(loaded);
    _hasChanged = false;
}

void SaveValueFloat::Save()
{
    if (!_hasChanged) return;
    if (Engine::SaveStore* store = StoreToSave()) {
        store->SetFloat(GetStoreKey(), _currentValue);
        _hasChanged = false;
    }
}

} // namespace Loomwork::Modules::SaveValueSystem
