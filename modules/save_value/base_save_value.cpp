/*
 * Gives Save the store kept by the last Setup; on null, Save leaves the value marked changed.
 */
#include "modules/save_value/base_save_value.h"

#include "engine/core/log.h"

namespace Loomwork::Modules::SaveValueSystem {

Engine::SaveStore* BaseSaveValue::StoreToSave() const
{
    if (!_store) Engine::Log::Warning(Owner() + " was never set up, so it has no store to be saved in");
    return _store;
}

} // namespace Loomwork::Modules::SaveValueSystem
