#pragma once
// The run's two stores as a runtime service: in memory until `Open` gives them a folder. They
// flush at the end of every frame that wrote and when the application quits.

#include "engine/store/int_store.h"
#include "engine/store/save_store.h"

#include <filesystem>
#include <functional>

namespace Engine {

class Runtime;

class Stores {
public:
    explicit Stores(Runtime& runtime);

    // Backs both stores with files in `folder` (created if needed), loading them now.
    void Open(const std::filesystem::path& folder, StoreFileOptions options = {});

    SaveStore& save() { return _save; }
    IntStore& ints() { return _ints; }
    // Writes whichever store has unsaved changes.
    void FlushIfDirty();
    // Called after a flush that wrote a file (the platform carries the files on from there).
    void SetAfterFlush(std::function<void()> afterFlush) { _afterFlush = std::move(afterFlush); }

private:
    std::function<void()> _afterFlush;
    SaveStore _save;
    IntStore _ints;
};

} // namespace Engine
