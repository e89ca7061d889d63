/*
 * Registers the interface's component types with the engine's type registry, one call per concrete
 * type.
 */
#include "ui/ui_types.h"

#include "engine/content/type_registry.h"
#include "ui/action_button.h"
#include "ui/button_animation.h"
#include "ui/game_state_ui.h"
#include "ui/lw_slider.h"
#include "ui/menu_system/menu.h"
#include "ui/menu_system/menu_animation.h"
#include "ui/menu_system/menu_button.h"
#include "ui/menu_system/menu_manager.h"
#include "ui/pages.h"
#include "ui/pages_layout/page.h"
#include "ui/pages_layout/page_layout_tester.h"
#include "ui/pages_layout/pages_layout_group.h"
#include "ui/switcher.h"
#include "ui/ui_manager.h"

namespace Loomwork::UI {

// A new interface component needs a line here and its header above, as the template call names the
// type itself. SimpleButton has no line because its GetButtonName is pure virtual, so no object of
// it can be created.
void RegisterUiTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<MenuSystem::Menu>();
    registry.RegisterComponent<MenuSystem::MenuAnimation>();
    registry.RegisterComponent<MenuSystem::MenuManager>();
    registry.RegisterComponent<MenuSystem::MenuButton>();
    registry.RegisterComponent<GameStateUI>();
    registry.RegisterComponent<UIManager>();
    registry.RegisterComponent<ActionButton>();
    registry.RegisterComponent<ButtonAnimation>();
    registry.RegisterComponent<LwSlider>();
    registry.RegisterComponent<Switcher>();
    // The strip's pagePrefab field refers to a Page, so content that describes a strip needs both
    // types registered.
    registry.RegisterComponent<PagesLayout::Page>();
    registry.RegisterComponent<PagesLayout::PagesLayoutGroup>();
    registry.RegisterComponent<PagesLayout::PageLayoutTester>();
    registry.RegisterComponent<Pages>();
}

} // namespace Loomwork::UI
