/*
 * Moves one value between memory and the save store for bool, int and float. Setup remembers the
 * store, reads the key and passes the result through SetCurrentValue; SetValue takes the same path
 * but raises the changed flag, which Save tests and clears.
 */
#include "modules/save_value/save_value.h"

#include "engine/core/log.h"
#include "engine/store/save_store.h"
#include "modules/shared/checked_store.h"

#include <cmath>
#include <type_traits>

namespace Loomwork::Modules::SaveValueSystem {
namespace {

// These overloads let the template reach the store's typed calls: the type of the default selects
// the read, the type of the value selects the write.
bool Read(const Engine::SaveStore& store, const std::string& key, bool def, const std::string& owner)
{
    return Shared::ReadStoredBool(store, key, def, owner);
}
int Read(const Engine::SaveStore& store, const std::string& key, int def, const std::string& owner)
{
    return Shared::ReadStoredInt(store, key, def, owner);
}
float Read(const Engine::SaveStore& store, const std::string& key, float def, const std::string& owner)
{
    return Shared::ReadStoredFloat(store, key, def, owner);
}

void Write(Engine::SaveStore& store, const std::string& key, bool value) { store.SetBool(key, value); }
void Write(Engine::SaveStore& store, const std::string& key, int value) { store.SetInt(key, value); }
void Write(Engine::SaveStore& store, const std::string& key, float value) { store.SetFloat(key, value); }

} // namespace

template <class T>
void SaveValue<T>::SetCurrentValue(T value)
{
    // Clamping comes first, so listeners receive the value that is held, not the one asked for.
    _currentValue = Clamp(value);
    OnValueChanged.Invoke(_currentValue);
}

template <class T>
void SaveValue<T>::SetValue(T value)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) {
            Engine::Log::Warning(Owner() + ": SetValue was given NaN, which is not a number; the value stays " +
                                 Shared::FormatFloat(_currentValue));
            // Leaves the value, the flag and the listeners untouched.
            return;
        }
    }
    SetCurrentValue(value);
    _hasChanged = true;
}

template <class T>
void SaveValue<T>::Setup(Engine::SaveStore& store)
{
    _store = &store;
    std::string key = GetStoreKey();
    T loaded = Read(store, key, DefaultValue(), Owner());
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(loaded)) {
            Engine::Log::Warning(Owner() + ": the save store holds NaN under \"" + key +
                                 "\", which is not a number; initValue is used until a new value is saved");
            loaded = DefaultValue();
        }
    }
    SetCurrentValue(loaded);
    // A load is announced but is not a change to write back, so the flag ends up lowered.
    _hasChanged = false;
}

template <class T>
void SaveValue<T>::Save()
{
    if (!_hasChanged) return;
    if (Engine::SaveStore* store = StoreToSave()) {
        Write(*store, GetStoreKey(), _currentValue);
        // Lowered only after a write; without a store the value stays marked.
        _hasChanged = false;
    }
}

// The member bodies are in this source file, so each type declared extern in the header needs its
// instantiation here.
template class SaveValue<bool>;
template class SaveValue<int>;
template class SaveValue<float>;

} // namespace Loomwork::Modules::SaveValueSystem
