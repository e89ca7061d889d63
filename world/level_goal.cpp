/*
 * Counts enemy deaths into a target fixed in Awake and wins the game when the count gets there.
 * Enabling subscribes to the event shared by all enemies, and each death runs through CountKill,
 * which raises the progress event and, on the last kill, calls the game manager. The win total
 * sits in a runtime service, while the other counts belong to the component.
 */
#include "world/level_goal.h"

#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "modules/levels/level_data.h"
#include "modules/levels/levels_manager.h"

#include <algorithm>
#include <cstdint>

namespace Korvend::World {
namespace {

constexpr const char* ReportSection = "goal";

// Outlives level reloads, so that a long run reports every goal it reached.
struct GoalTally {
    explicit GoalTally(Engine::Runtime&) {}
    std::uint64_t wins = 0;
};

} // namespace

// The division is defined because the target is at least 1, both by default and after Awake.
float LevelGoal::Progress() const { return std::min(1.0f, float(_killed) / float(_target)); }

void LevelGoal::Awake()
{
    int level = 1;
    auto* levels = Loomwork::Modules::LevelsSystem::LevelsManager::Instance.Get();
    if (auto current = levels ? levels->GetCurrentLevel() : nullptr) level = std::max(1, current->LevelIndex());
    else Engine::Log::Warning("LevelGoal '" + gameObject().Path() + "': no current level; the goal of level 1 is used");
    // A goal of no kills would win at the first kill anyway; at least one keeps Progress defined.
    _target = std::max(1, baseKills + killsPerLevel * (level - 1));

    // The section holds a Ref instead of a bare `this`, so it can answer null once the component
    // is gone.
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<LevelGoal>(this)] {
        if (!self) return nlohmann::json(nullptr);
        return nlohmann::json{{"killed", self->_killed},
                              {"target", self->_target},
                              {"progress", std::min(1.0, double(self->_killed) / self->_target)},
                              {"reached", self->_reached},
                              {"wins", self->runtime().Service<GoalTally>().wins}};
    });
}

void LevelGoal::OnEnable()
{
    _subscription = EnemySystem::Enemy::OnAnyEnemyDie.Add([this](EnemySystem::Enemy* enemy) {
        if (enemy) CountKill();
    });
}

void LevelGoal::OnDisable()
{
    EnemySystem::Enemy::OnAnyEnemyDie.Remove(_subscription);
    _subscription = 0;
}

void LevelGoal::OnDestroy() { runtime().Service<Engine::ReportSections>().Remove(ReportSection); }

// Listeners hear of the last kill before the game is won. `_reached` is set ahead of WinGame, so a
// death raised during that call is not counted and cannot win twice.
void LevelGoal::CountKill()
{
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    if (_reached || !game || game->CurrentState() != Loomwork::Core::GameState::InGame) return;
    ++_killed;
    OnProgressChanged(Progress());
    if (_killed < _target) return;
    _reached = true;
    ++runtime().Service<GoalTally>().wins;
    game->WinGame();
}

} // namespace Korvend::World
