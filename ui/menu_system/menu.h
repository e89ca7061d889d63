#pragma once
// A screen of the interface, known to its manager by `menuName`. It opens and closes at once, or
// through the animation items of a MenuAnimation on the same object. `IsOpen` holds the target
// state from the moment of the call; a closing menu stays active (and takes input) until its close
// animation ends, and is then deactivated only if nothing opened it again meanwhile.

#include "engine/core/component.h"
#include "engine/ui/canvas_group.h"

#include <string>

namespace Loomwork::UI::MenuSystem {

class MenuAnimation;
class MenuManager;

class Menu : public Engine::Component {
    KORVEND_COMPONENT(Menu)
public:
    std::string menuName = "Menu Name";
    Engine::Ref<Engine::CanvasGroup> canvasGroup; // the one on this object when none is set
    bool setAsLastChild = true;                   // opening draws it above its siblings
    bool deactivateAtStart = true;
    bool resetPosAtStart = true; // set-up puts it at anchored position (0, 0)

    void Describe(Engine::FieldVisitor& v) override
    {
        v("menuName", menuName)("canvasGroup", canvasGroup)("setAsLastChild", setAsLastChild)(
            "deactivateAtStart", deactivateAtStart)("resetPosAtStart", resetPosAtStart);
    }

    const std::string& MenuName() const { return menuName; }
    bool IsOpen() const { return _isOpen; }

    // Called once by the manager that found the menu.
    void Setup(MenuManager& menuManager);
    void Open(bool force = false) { SetActive(true, force); }
    void Close(bool force = false) { SetActive(false, force); }
    // Without `force` the state it already has changes nothing; with it, the change is immediate.
    void SetActive(bool active, bool force);

private:
    void ShowAtOnce(bool active);
    void PutOnTop();

    bool _isOpen = true;
    Engine::Ref<MenuManager> _menuManager;
    Engine::Ref<MenuAnimation> _menuAnimation;
};

} // namespace Loomwork::UI::MenuSystem
