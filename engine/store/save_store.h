#pragma once
// SaveStore: the key-value save store of the framework (saved values, wallets, levels, scores, shop, palettes): bools,
// 32-bit ints and floats under string keys, kept between runs. The rules of every store (types, dirty flag, flush,
// file, keys) are in engine/store/key_value_store.h.

#include "engine/store/key_value_store.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class SaveStore : public KeyValueStore {
public:
    static constexpr std::string_view DefaultFileName = "save.store";

    // In memory only: Flush() just clears the dirty flag.
    SaveStore();
    // Backed by `file` (its folder is created if needed); loads it now, by the recovery rules.
    static SaveStore Open(std::filesystem::path file, StoreFileOptions options = {});

    // The type a key is held under; nullopt when absent.
    std::optional<StoreType> TypeOf(std::string_view key) const;

    float GetFloat(std::string_view key, float def = 0) const { return Get<float>(key, def); }
    bool GetBool(std::string_view key, bool def = false) const { return Get<bool>(key, def); }

    void SetFloat(std::string_view key, float value) { Put(key, value); }
    void SetBool(std::string_view key, bool value) { Put(key, value); }

private:
    SaveStore(std::filesystem::path file, StoreFileOptions options);
};

} // namespace Engine
