#include "engine/store/save_store.h"

namespace Engine {

SaveStore::SaveStore()
    : _table(StoreKind::Save)
{
}

SaveStore::SaveStore(StoreTable table)
    : _table(std::move(table))
{
}

SaveStore SaveStore::Open(std::filesystem::path file, StoreFileOptions options)
{
    return SaveStore(StoreTable(StoreKind::Save, std::move(file), options));
}

bool SaveStore::HasKey(std::string_view key) const { return _table.Find(key) != nullptr; }

std::optional<StoreType> SaveStore::TypeOf(std::string_view key) const
{
    const StoreValue* value = _table.Find(key);
    if (!value)
        return std::nullopt;
    if (std::holds_alternative<bool>(*value))
        return StoreType::Bool;
    if (std::holds_alternative<std::int32_t>(*value))
        return StoreType::Int;
    return StoreType::Float;
}

namespace {
template <class T>
T Get(const StoreTable& table, std::string_view key, T def)
{
    const StoreValue* value = table.Find(key);
    const T* held = value ? std::get_if<T>(value) : nullptr;
    return held ? *held : def;
}
} // namespace

int SaveStore::GetInt(std::string_view key, int def) const { return Get<std::int32_t>(_table, key, def); }
float SaveStore::GetFloat(std::string_view key, float def) const { return Get<float>(_table, key, def); }
bool SaveStore::GetBool(std::string_view key, bool def) const { return Get<bool>(_table, key, def); }

void SaveStore::SetInt(std::string_view key, int value) { _table.Put(key, std::int32_t(value)); }
void SaveStore::SetFloat(std::string_view key, float value) { _table.Put(key, value); }
void SaveStore::SetBool(std::string_view key, bool value) { _table.Put(key, value); }

void SaveStore::DeleteKey(std::string_view key) { _table.Erase(key); }
void SaveStore::DeleteAll() { _table.Clear(); }

std::vector<std::string> SaveStore::Keys() const { return _table.Keys(); }
const StoreValues& SaveStore::Values() const { return _table.Values(); }

bool SaveStore::IsDirty() const { return _table.IsDirty(); }
bool SaveStore::Flush() { return _table.Flush(); }

std::filesystem::path SaveStore::FilePath() const { return _table.FilePath(); }
bool SaveStore::IsPersistent() const { return _table.IsWritable(); }

} // namespace Engine
