/*
 * Holds a whole number within the authored range and in step with the save store. SetValue and
 * Setup share the clamping and announcing step, and only SetValue leaves the value marked for
 * Save.
 */
#include "modules/save_value/save_value_int.h"

#include "engine/store/save_store.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::SaveValueSystem {

int SaveValueInt::Clamp(int value) const
{
    // The lower bound wins: with min 5 and max 3, 4 gives 5 but 7 gives 3.
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

void SaveValueInt::SetCurrentValue(int value)
{
    _currentValue = Clamp(value);
    OnValueChanged.Invoke(_currentValue);
}

void SaveValueInt::SetValue(int value)
{
    SetCurrentValue(value);
    _hasChanged = true;
}

void SaveValueInt::Setup(Engine::SaveStore& store)
{
    _store = &store;
    SetCurrentValue(Shared::ReadStoredInt(store, GetStoreKey(), startValue, Owner()));
    _hasChanged = false;
}

void SaveValueInt::Save()
{
    if (!_hasChanged) return;
    if (Engine::SaveStore* store = StoreToSave()) {
        store->SetInt(GetStoreKey(), _currentValue);
        _hasChanged = false;
    }
}

} // namespace Loomwork::Modules::SaveValueSystem
