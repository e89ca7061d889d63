#pragma once
// Opens the menus of each game state and action: "Start" before play, "Game" during it, "Win" and
// "Lose" at the end, "Pause" while paused. Nothing here closes "Game", "Win" or "Lose": a restart
// reloads the scene, which builds the menus anew.

#include "core/game_state.h"
#include "engine/core/component.h"
#include "ui/menu_system/menu_manager.h"

namespace Loomwork::UI {

class GameStateUI : public Engine::Component, public Core::IGameStateListener, public Core::IGameActionListener {
    KORVEND_COMPONENT(GameStateUI)
public:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void OnGameStateChanged(Core::GameState newState, Core::GameState oldState) override;
    void OnGameAction(Core::GameAction action) override;

private:
    // The manager taken at start; a notification heard before then uses the current one.
    MenuSystem::MenuManager* Manager();

    Engine::Ref<MenuSystem::MenuManager> _menuManager;
};

} // namespace Loomwork::UI
