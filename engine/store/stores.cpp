/*
 * Ties the two stores to the runtime's flush hook, swaps in file-backed ones on opening, and calls
 * the after-flush function once when at least one file was written.
 */
#include "engine/store/stores.h"

#include "engine/core/runtime.h"

namespace Engine {

Stores::Stores(Runtime& runtime)
{
    runtime.hooks().flush = [this] { FlushIfDirty(); };
}

void Stores::Open(const std::filesystem::path& folder, StoreFileOptions options)
{
    _save = SaveStore::Open(folder / SaveStore::DefaultFileName, options);
    _ints = IntStore::Open(folder / IntStore::DefaultFileName, options);
}

void Stores::FlushIfDirty()
{
    bool wrote = false;
    if (_save.IsDirty()) wrote = _save.Flush() && !_save.FilePath().empty();
    // Flush stands before the || so it still runs when the first store wrote.
    if (_ints.IsDirty()) wrote = (_ints.Flush() && !_ints.FilePath().empty()) || wrote;
    if (wrote && _afterFlush) _afterFlush();
}

} // namespace Engine
