/*
 * Fixes the store kind to Save, opens a store from a file through the base constructor, and adds a
 * lookup of a key's type.
 */
#include "engine/store/save_store.h"

namespace Engine {

SaveStore::SaveStore() : KeyValueStore(StoreKind::Save) {}

SaveStore::SaveStore(std::filesystem::path file, StoreFileOptions options)
    : KeyValueStore(StoreKind::Save, std::move(file), options)
{
}

SaveStore SaveStore::Open(std::filesystem::path file, StoreFileOptions options)
{
    return SaveStore(std::move(file), options);
}

// Tells an absent key from one held under another type; the getters return their default for both.
std::optional<StoreType> SaveStore::TypeOf(std::string_view key) const
{
    const StoreValue* value = Find(key);
    if (!value) return std::nullopt;
    return TypeOfValue(*value);
}

} // namespace Engine
