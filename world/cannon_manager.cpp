/*
 * Gathers the cannons below its object once, on waking, and relays signals to them while enabled.
 * A moved button makes them refresh their connections, a pressed chain is handed on, and the start
 * or end of a game switches them on or off. What OnEnable subscribes to, OnDisable removes.
 */
#include "world/cannon_manager.h"

#include "engine/core/game_object.h"
#include "world/buttons_manager.h"
#include "world/cannon.h"
#include "world/game_button.h"

namespace Korvend::World {

using Loomwork::Core::GameAction;

void CannonManager::Awake()
{
    for (Cannon* cannon : gameObject().GetComponentsInChildren<Cannon>()) _allCannons.emplace_back(cannon);
}

void CannonManager::OnEnable()
{
    _movedId = GameButton::OnAnyGameButtonChangedLocation.Add([this](GameButton*) {
        for (auto& cannon : _allCannons)
            if (cannon) cannon->UpdateConnections();
    });
    // Instance may have changed by the time of OnDisable, and the id only means something to the
    // event that issued it, so the source is kept.
    _pressedSource = ButtonsManager::Instance;
    if (_pressedSource) {
        _pressedId = _pressedSource->OnButtonsPressed.Add([this](const GameButtonList& list) {
            for (auto& cannon : _allCannons)
                if (cannon) cannon->OnButtonPressed(list);
        });
    }
    Loomwork::Core::GameActionEvent::AddListener(this);
}

void CannonManager::OnDisable()
{
    GameButton::OnAnyGameButtonChangedLocation.Remove(_movedId);
    if (_pressedSource) _pressedSource->OnButtonsPressed.Remove(_pressedId);
    _pressedSource = nullptr;
    _pressedId = -1;
    Loomwork::Core::GameActionEvent::RemoveListener(this);
}

void CannonManager::OnGameAction(GameAction action)
{
    if (action != GameAction::StartGame && action != GameAction::LoseGame && action != GameAction::WinGame) return;
    bool on = action == GameAction::StartGame;
    for (auto& cannon : _allCannons)
        if (cannon) cannon->SetActive(on);
}

} // namespace Korvend::World
