#pragma once
// Parent of a level's cannons: forwards click chains, button moves and the start and end of the
// game to every cannon below it.

#include "core/game_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <vector>

namespace Korvend::World {

class ButtonsManager;
class Cannon;

class CannonManager : public Engine::Component, public Loomwork::Core::IGameActionListener {
    KORVEND_COMPONENT(CannonManager)
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnGameAction(Loomwork::Core::GameAction action) override;

    const std::vector<Engine::Ref<Cannon>>& AllCannons() const { return _allCannons; }

private:
    std::vector<Engine::Ref<Cannon>> _allCannons;
    Engine::Ref<ButtonsManager> _pressedSource; // the manager the click handler was added to
    int _pressedId = -1;
    int _movedId = -1;
};

} // namespace Korvend::World
