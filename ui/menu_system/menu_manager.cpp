#include "ui/menu_system/menu_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Loomwork::UI::MenuSystem {

void MenuManager::Awake()
{
    Instance = this;
    _menusDic.clear();
    _menus.clear();
    for (Menu* menu : gameObject().GetComponentsInChildren<Menu>(true)) _menus.emplace_back(menu);

    for (const auto& ref : _menus) {
        Menu& menu = *ref;
        menu.Setup(*this);
        auto [kept, added] = _menusDic.emplace(menu.MenuName(), ref);
        if (!added)
            Engine::Log::Warning("MenuManager '" + gameObject().Path() + "': two menus are named \"" +
                                 menu.MenuName() + "\" ('" + kept->second->gameObject().Path() + "' and '" +
                                 menu.gameObject().Path() + "'); the first is the one opened and closed by name");
        if (closeAllAtStart && toOpenAtStart.Get() != &menu) menu.SetActive(false, true);
    }
    if (Menu* first = toOpenAtStart.Get()) first->SetActive(true, true);
}

bool MenuManager::TryGetMenu(std::string_view menuName, Menu*& menu) const
{
    auto it = _menusDic.find(menuName);
    if (it == _menusDic.end() || !it->second) return false;
    menu = it->second.Get();
    return true;
}

void MenuManager::TryOpen(std::string_view menuName)
{
    Menu* menu = nullptr;
    if (TryGetMenu(menuName, menu)) menu->SetActive(true, false);
}

void MenuManager::TryClose(std::string_view menuName)
{
    Menu* menu = nullptr;
    if (TryGetMenu(menuName, menu)) menu->SetActive(false, false);
}

MenuManager::~MenuManager()
{
    if (Instance == this) Instance = nullptr;
}

void MenuManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::UI::MenuSystem
