/*
 * Fixes the store kind to Int and leaves the rest to KeyValueStore, whose file constructor loads
 * at once, so Open returns a filled store.
 */
#include "engine/store/int_store.h"

namespace Engine {

IntStore::IntStore() : KeyValueStore(StoreKind::Int) {}

IntStore::IntStore(std::filesystem::path file, StoreFileOptions options)
    : KeyValueStore(StoreKind::Int, std::move(file), options)
{
}

IntStore IntStore::Open(std::filesystem::path file, StoreFileOptions options)
{
    return IntStore(std::move(file), options);
}

} // namespace Engine
