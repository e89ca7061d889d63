/*
 * Holds the values in a map and tracks whether they need saving. Put and the two deletes raise the
 * dirty flag only when they change something, and Flush hands the whole map to the file. The file
 * constructor loads before it returns, so reads need no separate loading step.
 */
#include "engine/store/key_value_store.h"

#include "engine/core/log.h"

namespace Engine {

KeyValueStore::KeyValueStore(StoreKind kind) : _kind(kind) {}

KeyValueStore::KeyValueStore(StoreKind kind, std::filesystem::path file, StoreFileOptions options)
    : _kind(kind), _file(std::make_unique<StoreFile>(std::move(file), kind, options))
{
    StoreFile::LoadResult loaded = _file->Load();
    _values = std::move(loaded.values);
    // Recovered from the previous copy: rewrite the current copy at the next flush.
    _dirty = loaded.recovered;
}

KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;

const StoreValue* KeyValueStore::Find(std::string_view key) const
{
    auto it = _values.find(key);
    // Points into the map, so it must not be kept past a delete of that key or a DeleteAll.
    return it == _values.end() ? nullptr : &it->second;
}

void KeyValueStore::Put(std::string_view key, StoreValue value)
{
    // Checked before the map is touched. The flag limits only the log line; every later bad key is
    // still refused.
    if (!IsValidStoreKey(key)) {
        if (!_reportedBadKey)
            Log::Error(std::string(_kind == StoreKind::Save ? "save store" : "integer store") +
                       ": a key that is not valid UTF-8 was refused (its value is not stored; reported once)");
        _reportedBadKey = true;
        return;
    }
    auto it = _values.find(key);
    if (it == _values.end()) {
        _values.emplace(std::string(key), value);
        _dirty = true;
    } else if (!SameStoreValue(it->second, value)) {
        // Compared with the value in memory, not the one on file: going from 1 to 2 and back to 1
        // before a flush still leaves the store dirty.
        it->second = value;
        _dirty = true;
    }
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    auto it = _values.find(key);
    if (it == _values.end()) return;
    _values.erase(it);
    _dirty = true;
}

void KeyValueStore::DeleteAll()
{
    if (_values.empty()) return;
    _values.clear();
    _dirty = true;
}

std::vector<std::string> KeyValueStore::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& entry : _values) keys.push_back(entry.first);
    return keys;
}

bool KeyValueStore::Flush()
{
    if (!_dirty) return true;
    // Without a file there is nothing to write, so clearing the flag is all that a flush does.
    if (!_file) {
        _dirty = false;
        return true;
    }
    // The flag is lowered only after a successful save, so after a failure the next Flush tries
    // again with the values of that moment.
    if (!_file->Save(_values)) return false;
    _dirty = false;
    return true;
}

} // namespace Engine
