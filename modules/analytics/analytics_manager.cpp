/*
 * Turns changes of the game state into log lines while enabled. InGame takes the current level
 * from LevelsManager, and Win and Lose reuse it, so a result is named after the level its game
 * started with. Other states are passed over.
 */
#include "modules/analytics/analytics_manager.h"

#include "engine/core/log.h"
#include "modules/levels/levels_manager.h"

#include <string>

namespace Loomwork::Modules::AnalyticsSystem {

using Core::GameState;
using LevelsSystem::LevelsManager;

void AnalyticsManager::Setup(Core::LoomworkManager&) {}

void AnalyticsManager::OnEnable() { Core::GameStateEvent::AddListener(this); }

void AnalyticsManager::OnDisable() { Core::GameStateEvent::RemoveListener(this); }

void AnalyticsManager::OnGameStateChanged(GameState newState, GameState)
{
    std::string line;
    switch (newState) {
    case GameState::InGame:
        if (LevelsManager::Instance) {
            _currentLevel = LevelsManager::Instance->GetCurrentLevel();
        } else {
            // Drops the level of the game before, or the next win or loss would be logged under
            // its name.
            _currentLevel.reset();
            Engine::Log::Warning("AnalyticsManager: no LevelsManager is set up, so the game's level is not known");
        }
        line = "Track <color=White>Start</color> Game Progression ";
        break;
    case GameState::Win: line = "Track <color=White>Win</color> Game Progression "; break;
    case GameState::Lose: line = "Track <color=White>Lose</color> Game Progression "; break;
    default: return;
    }
    // Tested after the switch, so _currentLevel is kept up to date with debugMode off too.
    if (!debugMode) return;
    if (_currentLevel) line += _currentLevel->LevelName();
    Engine::Log::Info(line);
}

} // namespace Loomwork::Modules::AnalyticsSystem
