/*
 * Carries out a button's menu action after the base class has handled the click, and builds a name
 * that describes that action. Named menus are reached through the current MenuManager, while
 * CloseMe goes straight to the enclosing menu and needs no manager.
 */
#include "ui/menu_system/menu_button.h"

#include "engine/core/game_object.h"
#include "ui/menu_system/menu_manager.h"

namespace Loomwork::UI::MenuSystem {

std::string MenuButton::GetButtonName() const
{
    if (menuButtonType != MenuButtonType::Custom) {
        int value = static_cast<int>(menuButtonType);
        // The range check keeps a value outside the enum from reading past the name table: 7 gives
        // "Menu Button - 7".
        return "Menu Button - " +
               std::string(value >= 0 && value < 3 ? MenuButtonTypeNames[value] : std::to_string(value));
    }
    std::string name = "Button";
    // Only the front entry counts here; a name in second place is left out of the text, though
    // Click still acts on it.
    if (!toOpen.empty() && !toOpen.front().empty()) name += " - Open => " + toOpen.front();
    if (!toClose.empty() && !toClose.front().empty()) name += " - Close => " + toClose.front();
    return name;
}

void MenuButton::Click()
{
    SimpleButton::Click();
    switch (menuButtonType) {
    case MenuButtonType::Custom:
        if (MenuManager* menus = MenuManager::Instance) {
            for (const std::string& name : toOpen)
                if (!name.empty()) menus->TryOpen(name);
            for (const std::string& name : toClose)
                if (!name.empty()) menus->TryClose(name);
        }
        break;
    case MenuButtonType::CloseMe:
        if (Menu* menu = gameObject().GetComponentInParent<Menu>(true)) menu->SetActive(false, false);
        break;
    case MenuButtonType::None: break;
    }
}

} // namespace Loomwork::UI::MenuSystem
