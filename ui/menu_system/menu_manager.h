#pragma once
// The scene's menus, found once beneath the manager (inactive ones included) and reached by name.
// Any number of menus may be open at once; nothing here closes one menu for another.

#include "engine/core/component.h"
#include "ui/menu_system/menu.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::UI::MenuSystem {

class MenuManager : public Engine::Component {
    KORVEND_COMPONENT(MenuManager)
public:
    // The most recently created manager; cleared when it is destroyed.
    static inline Engine::InstanceRef<MenuManager> Instance;

    bool closeAllAtStart = true;     // every menu but toOpenAtStart
    Engine::Ref<Menu> toOpenAtStart; // opened at once after set-up

    void Describe(Engine::FieldVisitor& v) override
    {
        v("closeAllAtStart", closeAllAtStart)("toOpenAtStart", toOpenAtStart);
    }

    // The first menu of that name in hierarchy order; later namesakes are set up but not found.
    bool TryGetMenu(std::string_view menuName, Menu*& menu) const;
    // Unknown names do nothing and report nothing.
    void TryOpen(std::string_view menuName);
    void TryClose(std::string_view menuName);
    void Close(Menu& menu) { menu.SetActive(false, false); }

    // Every menu beneath the manager, in hierarchy order.
    const std::vector<Engine::Ref<Menu>>& Menus() const { return _menus; }

    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<Engine::Ref<Menu>> _menus;
    std::map<std::string, Engine::Ref<Menu>, std::less<>> _menusDic;
};

} // namespace Loomwork::UI::MenuSystem
