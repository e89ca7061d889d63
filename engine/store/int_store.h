#pragma once
// IntStore: the engine's integer store (level stars, object experience): 32-bit ints under string keys, kept between
// runs, separate from the save store ("Stars" + level name, "CurrentLevelKey" / "CurrentXpKey" + object name).
// Same rules as SaveStore (engine/store/save_store.h): writes go to memory, Flush() persists, memory-only
// when constructed without a file; same file machinery (engine/store/store_file.h, kind "int").

#include "engine/store/store_table.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class IntStore {
public:
    static constexpr std::string_view DefaultFileName = "ints.store";

    // In memory only.
    IntStore();
    // Backed by `file`; loads it now, by the recovery rules.
    static IntStore Open(std::filesystem::path file, StoreFileOptions options = {});

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Every key, in byte order; and every value (all ints), for reports.
    std::vector<std::string> Keys() const;
    const StoreValues& Values() const;

    bool IsDirty() const;
    // Writes the whole store if dirty; true when nothing is left unsaved.
    bool Flush();

    std::filesystem::path FilePath() const;
    bool IsPersistent() const;

private:
    explicit IntStore(StoreTable table);
    StoreTable _table;
};

} // namespace Engine
