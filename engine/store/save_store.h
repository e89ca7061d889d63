#pragma once
// SaveStore: the key-value save store of the framework (saved values, wallets, levels, scores, shop, palettes): bools, 32-bit ints and
// floats under string keys, kept between runs. Main thread only.
//
// - A key holds one value of one type. Set* always stores, replacing the key's value and its type.
//   Get* of an absent key, or of a key held under another type, returns `def`: no conversion, no log line.
// - Writes go to memory and mark the store dirty (only when a value really changed). Flush() persists; the
//   engine calls it at the end of a frame that wrote, and on quit. The destructor does not flush.
// - Backing: SaveStore() is in memory only (tests); SaveStore::Open(file) is one file, loaded at once. The
//   file format, the durable flush, the previous copy (.bak) and the recovery rules for damaged files are
//   described in engine/store/store_file.h. An unwritable folder gives one warning and the store keeps to
//   memory for the run.
// - Keys must be valid UTF-8; any other key is refused with one error line per store.

#include "engine/store/store_table.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

static_assert(sizeof(int) == 4, "the stores keep 32-bit ints");

enum class StoreType { Bool, Int, Float };

class SaveStore {
public:
    static constexpr std::string_view DefaultFileName = "save.store";

    // In memory only: Flush() just clears the dirty flag.
    SaveStore();
    // Backed by `file` (its folder is created if needed); loads it now, by the recovery rules.
    static SaveStore Open(std::filesystem::path file, StoreFileOptions options = {});

    bool HasKey(std::string_view key) const;
    // The type a key is held under; nullopt when absent.
    std::optional<StoreType> TypeOf(std::string_view key) const;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key, in byte order; and every value, for reports.
    std::vector<std::string> Keys() const;
    const StoreValues& Values() const;

    // True when there are changes that Flush() has not yet written.
    bool IsDirty() const;
    // Writes the whole store if dirty. True when nothing is left unsaved; false when the write failed or the
    // store keeps to memory (the changes stay in memory and the store stays dirty).
    bool Flush();

    // The backing file; empty for a memory-only store.
    std::filesystem::path FilePath() const;
    // True when backed by a file that is still being written (not switched to memory after a failure).
    bool IsPersistent() const;

private:
    explicit SaveStore(StoreTable table);
    StoreTable _table;
};

} // namespace Engine
