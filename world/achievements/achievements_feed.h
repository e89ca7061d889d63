#pragma once
// Hands the level's events to the game's achievements listed in the achievement manager: each
// merge result (MergeAchievement), the level of every button that comes into play or moves
// (ButtonLevelAchievement) and each won level (LevelsWonAchievement). One per level scene; it
// listens while it is enabled.

#include "core/game_state.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Korvend::World {

class ButtonsManager;
class GameButton;

class AchievementsFeed : public Engine::Component, public Loomwork::Core::IGameStateListener {
    KORVEND_COMPONENT(AchievementsFeed)
public:
    void OnGameStateChanged(Loomwork::Core::GameState newState, Loomwork::Core::GameState oldState) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMerged(GameButton& merged);
    void OnButtonInPlay(const GameButton& button);

    Engine::Ref<ButtonsManager> _buttonsManager;
    int _mergedListener = 0;
    int _placedListener = 0;
    bool _listening = false;
};

} // namespace Korvend::World
