/*
 * Collects the menus beneath it in Awake, sets them up, and then opens or closes them by name.
 * _menus lists them all, while _menusDic keeps one for each name, so the two differ when names
 * repeat. Buttons and the report section come in through the static Instance and so follow the
 * newest manager.
 */
#include "ui/menu_system/menu_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

#include <nlohmann/json.hpp>

namespace Loomwork::UI::MenuSystem {
namespace {

constexpr const char* ReportSection = "menus";

// The names of the open menus of the current manager, in hierarchy order.
nlohmann::json OpenMenus()
{
    // Made an array from the start, so that with no open menu the report holds [] and not null.
    nlohmann::json names = nlohmann::json::array();
    if (MenuManager* manager = MenuManager::Instance)
        for (const auto& ref : manager->Menus())
            if (Menu* menu = ref.Get(); menu && menu->IsOpen()) names.push_back(menu->MenuName());
    return names;
}

} // namespace

void MenuManager::Awake()
{
    Instance = this;
    runtime().Service<Engine::ReportSections>().Add(ReportSection, OpenMenus);
    _menusDic.clear();
    _menus.clear();
    for (Menu* menu : gameObject().GetComponentsInChildren<Menu>(true)) _menus.emplace_back(menu);

    for (const auto& ref : _menus) {
        Menu& menu = *ref;
        menu.Setup(*this);
        // emplace leaves an existing entry alone, so the first menu of a name stays, and `kept`
        // then points to that one for the warning.
        auto [kept, added] = _menusDic.emplace(menu.MenuName(), ref);
        if (!added)
            Engine::Log::Warning("MenuManager '" + gameObject().Path() + "': two menus are named \"" + menu.MenuName() +
                                 "\" ('" + kept->second->gameObject().Path() + "' and '" + menu.gameObject().Path() +
                                 "'); the first is the one opened and closed by name");
        if (closeAllAtStart && toOpenAtStart.Get() != &menu) menu.SetActive(false, true);
    }
    // Comes after the loop because Setup may have closed this menu too; forced, so that it is
    // shown even where _isOpen is already true.
    if (Menu* first = toOpenAtStart.Get()) first->SetActive(true, true);
}

bool MenuManager::TryGetMenu(std::string_view menuName, Menu*& menu) const
{
    auto it = _menusDic.find(menuName);
    // An entry whose menu no longer exists counts as not found; `menu` is written only on success.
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

void MenuManager::OnDestroy()
{
    // When a newer manager has taken over, destroying the older one must not clear its Instance or
    // remove its report section.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::UI::MenuSystem
