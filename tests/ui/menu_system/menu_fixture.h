#pragma once
// Menus under a manager, built while the manager's object is inactive so that its set-up finds
// them all when it is created; fade items that stand for the animation items.

#include "../test_fade_item.h"
#include "../ui_fixture.h"

#include "engine/tween/ease.h"
#include "ui/menu_system/menu.h"
#include "ui/menu_system/menu_animation.h"
#include "ui/menu_system/menu_manager.h"

#include <functional>
#include <string>

namespace Loomwork::UI::Testing {

class MenuTest : public UiFrameworkTest {
protected:
    using Menu = MenuSystem::Menu;
    using MenuManager = MenuSystem::MenuManager;

    // A menu object with an opacity group and a Menu of that name, off centre so that set-up's
    // reset of its position shows.
    Menu* AddMenu(const std::string& name, Engine::GameObject* parent = nullptr)
    {
        Engine::RectTransform* rect = Element(name, parent ? parent : menusRoot, {0, 300}, {1080, 1920});
        rect->gameObject().AddComponent<Engine::CanvasGroup>();
        auto* menu = rect->gameObject().AddComponent<Menu>();
        menu->menuName = name;
        return menu;
    }
    // A linear fade of the menu's own group, listed for opening and/or closing.
    TestFadeItem* AddFade(Menu& menu, bool open, bool close, float duration = 0.4f)
    {
        auto* animation = menu.gameObject().GetComponent<MenuSystem::MenuAnimation>();
        if (!animation) animation = menu.gameObject().AddComponent<MenuSystem::MenuAnimation>();
        auto* item = menu.gameObject().AddComponent<TestFadeItem>();
        item->group = menu.gameObject().GetComponent<Engine::CanvasGroup>();
        item->duration = duration;
        item->ease = Engine::Ease::Linear;
        if (open) animation->openAnimation.emplace_back(item);
        if (close) animation->closeAnimation.emplace_back(item);
        return item;
    }
    // `build` adds menus (AddMenu puts them under the manager) and settings; then the manager is created.
    MenuManager* CreateManager(const std::function<void(MenuManager&)>& build = {})
    {
        menusRoot = &Element("Menus", nullptr, {}, {1080, 1920})->gameObject();
        menusRoot->SetActive(false);
        auto* manager = menusRoot->AddComponent<MenuManager>();
        if (build) build(*manager);
        menusRoot->SetActive(true);
        return manager;
    }
    static float Alpha(const Menu& menu) { return menu.gameObject().GetComponent<Engine::CanvasGroup>()->alpha; }
    static bool Shown(const Menu& menu) { return menu.gameObject().activeSelf(); }
    static bool IsLast(const Menu& menu)
    {
        const Engine::Transform& t = menu.gameObject().transform();
        return t.GetSiblingIndex() + 1 == t.parent()->childCount();
    }

    Engine::GameObject* menusRoot = nullptr;
};

} // namespace Loomwork::UI::Testing
