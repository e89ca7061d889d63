/*
 * Registers the palette as an asset type, and the manager and PaletteColored as component types,
 * in the registry passed in.
 */
#include "modules/color/color_types.h"

#include "engine/content/type_registry.h"
#include "modules/color/color_manager.h"
#include "modules/color/palette_colored.h"

namespace Loomwork::Modules::ColorSystem {

void RegisterColorTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<ColorPalette>();
    registry.RegisterComponent<ColorManager>();
    registry.RegisterComponent<PaletteColored>();
}

} // namespace Loomwork::Modules::ColorSystem
