/*
 * Registers the manager and the popup as component types in the registry that the caller passes
 * in.
 */
#include "modules/ask/ask_types.h"

#include "engine/content/type_registry.h"
#include "modules/ask/ask_manager.h"
#include "modules/ask/ask_popup.h"

namespace Loomwork::Modules::AskSystem {

void RegisterAskTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<AskManager>();
    registry.RegisterComponent<AskPopup>();
}

} // namespace Loomwork::Modules::AskSystem
