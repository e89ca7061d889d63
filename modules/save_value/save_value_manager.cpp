/*
 * Passes the framework's set-up and save on to the listed values. Setup prunes null entries before
 * giving the rest one shared store; both loops rely on that, since they call through each pointer
 * untested.
 */
#include "modules/save_value/save_value_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/stores.h"

#include <string>

namespace Loomwork::Modules::SaveValueSystem {

void SaveValueManager::Setup(Core::LoomworkManager&)
{
    std::size_t before = saveValues.size();
    std::erase(saveValues, nullptr);
    if (saveValues.size() != before)
        Engine::Log::Error("SaveValueManager '" + gameObject().Path() +
                           "': " + std::to_string(before - saveValues.size()) +
                           " entries of saveValues name no saved value; they are left out");
    auto& store = runtime().Service<Engine::Stores>().save();
    for (auto& value : saveValues) value->Setup(store);
}

void SaveValueManager::Save()
{
    // Each value's own Save decides whether there is anything to write.
    for (auto& value : saveValues) value->Save();
}

} // namespace Loomwork::Modules::SaveValueSystem
