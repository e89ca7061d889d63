/*
 * Enters the module's classes in the type registry, the saved values as assets and the scene-side
 * classes as components.
 */
#include "modules/save_value/save_value_types.h"

#include "engine/content/type_registry.h"
#include "modules/save_value/save_value_bool.h"
#include "modules/save_value/save_value_float.h"
#include "modules/save_value/save_value_int.h"
#include "modules/save_value/save_value_manager.h"
#include "modules/save_value/save_value_slider.h"
#include "modules/save_value/save_value_switcher.h"

namespace Loomwork::Modules::SaveValueSystem {

void RegisterSaveValueTypes(Engine::TypeRegistry& registry)
{
    // The call follows the class's base: those derived from Asset use RegisterAsset, the others
    // RegisterComponent.
    registry.RegisterAsset<SaveValueBool>();
    registry.RegisterAsset<SaveValueInt>();
    registry.RegisterAsset<SaveValueFloat>();
    registry.RegisterComponent<SaveValueManager>();
    registry.RegisterComponent<SaveValueSlider>();
    registry.RegisterComponent<SaveValueSwitcher>();
}

} // namespace Loomwork::Modules::SaveValueSystem
