/*
 * Listens for game states and actions while enabled and turns them into opening or closing menus
 * by name. Both handlers get the menu manager through Manager on each notification, and drop the
 * notification when there is none.
 */
#include "ui/game_state_ui.h"

namespace Loomwork::UI {

using Core::GameAction;
using Core::GameState;

void GameStateUI::OnEnable()
{
    Core::GameStateEvent::AddListener(this);
    Core::GameActionEvent::AddListener(this);
}

void GameStateUI::Start() { _menuManager = MenuSystem::MenuManager::Instance; }

void GameStateUI::OnDisable()
{
    Core::GameStateEvent::RemoveListener(this);
    Core::GameActionEvent::RemoveListener(this);
}

MenuSystem::MenuManager* GameStateUI::Manager()
{
    if (!_menuManager) return MenuSystem::MenuManager::Instance;
    return _menuManager.Get();
}

// Only the new state decides what opens; the old one is ignored.
void GameStateUI::OnGameStateChanged(GameState newState, GameState)
{
    MenuSystem::MenuManager* menus = Manager();
    if (!menus) return;
    switch (newState) {
    case GameState::PreGame: menus->TryOpen("Start"); break;
    case GameState::InGame:
        menus->TryClose("Start");
        menus->TryOpen("Game");
        break;
    case GameState::Win: menus->TryOpen("Win"); break;
    case GameState::Lose: menus->TryOpen("Lose"); break;
    case GameState::None: break;
    }
}

void GameStateUI::OnGameAction(GameAction action)
{
    MenuSystem::MenuManager* menus = Manager();
    if (!menus) return;
    // Pausing arrives as an action, not a state, so resuming only has to close "Pause"; other
    // actions change no menu.
    if (action == GameAction::Pause) menus->TryOpen("Pause");
    else if (action == GameAction::UnPause) menus->TryClose("Pause");
}

} // namespace Loomwork::UI
