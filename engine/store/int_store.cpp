#include "engine/store/int_store.h"

namespace Engine {

IntStore::IntStore()
    : _table(StoreKind::Int)
{
}

IntStore::IntStore(StoreTable table)
    : _table(std::move(table))
{
}

IntStore IntStore::Open(std::filesystem::path file, StoreFileOptions options)
{
    return IntStore(StoreTable(StoreKind::Int, std::move(file), options));
}

bool IntStore::HasKey(std::string_view key) const { return _table.Find(key) != nullptr; }

int IntStore::GetInt(std::string_view key, int def) const
{
    const StoreValue* value = _table.Find(key);
    const std::int32_t* held = value ? std::get_if<std::int32_t>(value) : nullptr;
    return held ? *held : def;
}

void IntStore::SetInt(std::string_view key, int value) { _table.Put(key, std::int32_t(value)); }
void IntStore::DeleteKey(std::string_view key) { _table.Erase(key); }
void IntStore::DeleteAll() { _table.Clear(); }

std::vector<std::string> IntStore::Keys() const { return _table.Keys(); }
const StoreValues& IntStore::Values() const { return _table.Values(); }

bool IntStore::IsDirty() const { return _table.IsDirty(); }
bool IntStore::Flush() { return _table.Flush(); }

std::filesystem::path IntStore::FilePath() const { return _table.FilePath(); }
bool IntStore::IsPersistent() const { return _table.IsWritable(); }

} // namespace Engine
