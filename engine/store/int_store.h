#pragma once
// IntStore: the engine's integer store (level stars, object experience): 32-bit ints under string keys, kept between
// runs, separate from the save store ("Stars" + level name, "CurrentLevelKey" / "CurrentXpKey" + object name).
// The rules of every store are in engine/store/key_value_store.h; its file is of kind "int".

#include "engine/store/key_value_store.h"

#include <filesystem>
#include <string_view>

namespace Engine {

class IntStore : public KeyValueStore {
public:
    static constexpr std::string_view DefaultFileName = "ints.store";

    // In memory only.
    IntStore();
    // Backed by `file`; loads it now, by the recovery rules.
    static IntStore Open(std::filesystem::path file, StoreFileOptions options = {});

private:
    IntStore(std::filesystem::path file, StoreFileOptions options);
};

} // namespace Engine
