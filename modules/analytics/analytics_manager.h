#pragma once
// The one place that tracks the player's progression: the start, win and loss of each level,
// named after the level taken when the game started. The lines go to the log; a progression
// report to an analytics service would be sent from here.

#include "core/game_state.h"
#include "core/setup.h"
#include "engine/core/component.h"

#include <memory>

namespace Loomwork::Modules::LevelsSystem {
class LevelData;
}

namespace Loomwork::Modules::AnalyticsSystem {

class AnalyticsManager : public Engine::Component, public Core::ISetup, public Core::IGameStateListener {
    KORVEND_COMPONENT(AnalyticsManager)
public:
    bool debugMode = true;

    void Describe(Engine::FieldVisitor& v) override { v("debugMode", debugMode); }

    void Setup(Core::LoomworkManager& manager) override;
    void OnGameStateChanged(Core::GameState newState, Core::GameState oldState) override;

    void OnEnable() override;
    void OnDisable() override;

    // The level of the game under way; null before the first start.
    const std::shared_ptr<LevelsSystem::LevelData>& CurrentLevel() const { return _currentLevel; }

private:
    std::shared_ptr<LevelsSystem::LevelData> _currentLevel;
};

} // namespace Loomwork::Modules::AnalyticsSystem
