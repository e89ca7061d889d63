#pragma once
// KeyValueStore: what the save store and the integer store share: values under string keys in memory,
// a dirty flag, an optional file, and the int half of the interface. SaveStore (engine/store/save_store.h)
// adds floats and bools; IntStore (engine/store/int_store.h) is ints only. Main thread only.
//
// - A key holds one value of one type. Set* always stores, replacing the key's value and its type.
//   Get* of an absent key, or of a key held under another type, returns `def`: no conversion, no log line.
// - Writes go to memory and mark the store dirty (only when a value really changed). Flush() persists; the
//   engine calls it at the end of a frame that wrote, and on quit. The destructor does not flush.
// - Backing: a store constructed without a file is in memory only (tests); Open(file) is one file, loaded
//   at once. The file format is described in engine/store/store_codec.h; the durable flush, the previous
//   copy (.bak) and the recovery rules for damaged files in engine/store/store_file.h. An unwritable folder
//   gives one warning and the store keeps to memory for the run.
// - Keys must be valid UTF-8; any other key is refused with one error line per store.

#include "engine/store/store_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

static_assert(sizeof(int) == 4, "the stores keep 32-bit ints");

class KeyValueStore {
public:
    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }

    int GetInt(std::string_view key, int def = 0) const { return Get<std::int32_t>(key, def); }
    void SetInt(std::string_view key, int value) { Put(key, std::int32_t(value)); }

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key, in byte order; and every value, for reports.
    std::vector<std::string> Keys() const;
    const StoreValues& Values() const { return _values; }

    // True when there are changes that Flush() has not yet written.
    bool IsDirty() const { return _dirty; }
    // Writes the whole store if dirty. True when nothing is left unsaved; false when the write failed or the
    // store keeps to memory (the changes stay in memory and the store stays dirty). A memory-only store
    // just clears the dirty flag.
    bool Flush();

    // The backing file; empty for a memory-only store.
    std::filesystem::path FilePath() const { return _file ? _file->Path() : std::filesystem::path(); }
    // True when backed by a file that is still being written (not switched to memory after a failure).
    bool IsPersistent() const { return _file && _file->IsWritable(); }

protected:
    // In memory only.
    explicit KeyValueStore(StoreKind kind);
    // Backed by `file`: loads it now by StoreFile's recovery rules.
    KeyValueStore(StoreKind kind, std::filesystem::path file, StoreFileOptions options);

    KeyValueStore(KeyValueStore&&) noexcept;
    KeyValueStore& operator=(KeyValueStore&&) noexcept;
    ~KeyValueStore();

    const StoreValue* Find(std::string_view key) const;
    template <class T>
    T Get(std::string_view key, T def) const
    {
        const StoreValue* value = Find(key);
        const T* held = value ? std::get_if<T>(value) : nullptr;
        return held ? *held : def;
    }
    // Stores `value` (replacing the key's value and type). Marks dirty only when something changed.
    // A key that is not valid UTF-8 is refused with an error line (reported once per store).
    void Put(std::string_view key, StoreValue value);

private:
    StoreKind _kind;
    StoreValues _values;
    bool _dirty = false;
    bool _reportedBadKey = false;
    std::unique_ptr<StoreFile> _file;
};

} // namespace Engine
