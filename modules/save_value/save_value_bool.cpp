/*
 * Keeps an on/off value in memory and in step with the save store. SetValue announces and marks a
 * change, Setup announces the loaded value without marking it, and Save writes only while the mark
 * is set.
 */
#include "modules/save_value/save_value_bool.h"

#include "engine/store/save_store.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::SaveValueSystem {

void SaveValueBool::SetCurrentValue(bool value)
{
    _currentValue = value;
    OnValueChanged.Invoke(_currentValue);
}

void SaveValueBool::SetValue(bool value)
{
    SetCurrentValue(value);
    _hasChanged = true;
}

// Goes through SetValue, so a flip is announced and marked too.
void SaveValueBool::Toggle() { SetValue(!_currentValue); }

void SaveValueBool::Setup(Engine::SaveStore& store)
{
    _store = &store;
    SetCurrentValue(Shared::ReadStoredBool(store, GetStoreKey(), initValue, Owner()));
    _hasChanged = false;
}

void SaveValueBool::Save()
{
    if (!_hasChanged) return;
    if (Engine::SaveStore* store = StoreToSave()) {
        store->SetBool(GetStoreKey(), _currentValue);
        _hasChanged = false;
    }
}

} // namespace Loomwork::Modules::SaveValueSystem
