#include "engine/store/stores.h"

#include "engine/core/runtime.h"

namespace Engine {

Stores::Stores(Runtime& runtime)
{
    runtime.hooks().flush = [this] { FlushIfDirty(); };
}

void Stores::Open(const std::filesystem::path& folder)
{
    _save = SaveStore::Open(folder / SaveStore::DefaultFileName);
    _ints = IntStore::Open(folder / IntStore::DefaultFileName);
}

void Stores::FlushIfDirty()
{
    if (_save.IsDirty()) _save.Flush();
    if (_ints.IsDirty()) _ints.Flush();
}

} // namespace Engine
