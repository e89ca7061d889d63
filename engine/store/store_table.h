#pragma once
// StoreTable: the values of one store in memory, its dirty flag and its optional file. The save store and the
// integer store are thin typed faces over it. Main thread only.

#include "engine/store/store_file.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class StoreTable {
public:
    // In memory only.
    explicit StoreTable(StoreKind kind);
    // Backed by `path`: loads it now by StoreFile's recovery rules.
    StoreTable(StoreKind kind, std::filesystem::path path, StoreFileOptions options);

    StoreTable(StoreTable&&) noexcept;
    StoreTable& operator=(StoreTable&&) noexcept;
    ~StoreTable();

    const StoreValue* Find(std::string_view key) const;
    // Stores `value` (replacing the key's value and type). Marks dirty only when something changed.
    // A key that is not valid UTF-8 is refused with an error line (reported once per store).
    void Put(std::string_view key, StoreValue value);
    void Erase(std::string_view key);
    void Clear();

    const StoreValues& Values() const { return _values; }
    std::vector<std::string> Keys() const;

    bool IsDirty() const { return _dirty; }
    // Writes when dirty. True when nothing is left unsaved (a memory-only table just clears the flag).
    bool Flush();

    bool HasFile() const { return _file != nullptr; }
    bool IsWritable() const { return _file && _file->IsWritable(); }
    std::filesystem::path FilePath() const { return _file ? _file->Path() : std::filesystem::path(); }

private:
    StoreKind _kind;
    StoreValues _values;
    bool _dirty = false;
    bool _reportedBadKey = false;
    std::unique_ptr<StoreFile> _file;
};

} // namespace Engine
