/*
 * Opens and closes one screen, either at once or through its animation. The target state is stored
 * before an animation starts, so a completion callback can check what is wanted by then and not
 * what was wanted when it was made. Setup has to run first, since it finds the opacity group and
 * the animation that the later calls use.
 */
#include "ui/menu_system/menu.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "ui/menu_system/menu_animation.h"
#include "ui/menu_system/menu_manager.h"

namespace Loomwork::UI::MenuSystem {

void Menu::Setup(MenuManager& menuManager)
{
    _menuManager = &menuManager;
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!canvasGroup)
        Engine::Log::Error("Menu '" + gameObject().Path() + "' (\"" + menuName +
                           "\") has no opacity group; its opacity is left alone");
    _menuAnimation = gameObject().GetComponent<MenuAnimation>();
    // Forced because _isOpen starts as true: a plain close would count as a change and play the
    // close animation at start.
    if (deactivateAtStart) SetActive(false, true);
    if (resetPosAtStart)
        if (auto* rect = gameObject().GetComponent<Engine::RectTransform>()) rect->anchoredPosition = {0, 0};
}

void Menu::SetActive(bool active, bool force)
{
    if (force) {
        _isOpen = active;
        ShowAtOnce(active);
        return;
    }
    if (active == _isOpen) return;
    _isOpen = active;

    MenuAnimation* animation = _menuAnimation.Get();
    if (!animation || !animation->HasAnimation(active)) {
        ShowAtOnce(active);
        return;
    }
    // The callbacks run later, so they hold a Ref and test it in case the menu is destroyed before
    // the animation ends.
    Engine::Ref<Menu> self(this);
    if (active) {
        gameObject().SetActive(true);
        animation->Open().OnComplete([self] {
            if (self && self->canvasGroup) self->canvasGroup->alpha = 1;
        });
        if (setAsLastChild) PutOnTop();
    } else {
        animation->Close().OnComplete([self] {
            if (self && !self->_isOpen) self->gameObject().SetActive(false);
        });
    }
}

void Menu::ShowAtOnce(bool active)
{
    gameObject().SetActive(active);
    if (!active) return;
    if (canvasGroup) canvasGroup->alpha = 1;
    if (setAsLastChild) PutOnTop();
}

void Menu::PutOnTop() { transform().SetAsLastSibling(); }

} // namespace Loomwork::UI::MenuSystem
