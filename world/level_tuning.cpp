/*
 * Picks the range that covers the current level, checks its values one by one, and hands the
 * result to the enemy spawner and to the shared health scale. Awake does all of this in one pass:
 * `_applied` starts from the spawner's authored values, valid range values replace them, and the
 * outcome is written back. The report later reads the same `_applied`, so it shows what is in
 * force and not what was authored.
 */
#include "world/level_tuning.h"

#include "enemies/enemy_health_scale.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "modules/levels/level_data.h"
#include "modules/levels/levels_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Korvend::World {
namespace {

constexpr const char* ReportSection = "tuning";

// As authored: 0.22, not the float's 0.2199999988.
double Rounded(float value) { return std::round(double(value) * 10000) / 10000; }

} // namespace

void LevelTuningRange::Describe(Engine::FieldVisitor& v)
{
    v("fromLevel", fromLevel)("moveSpeed", moveSpeed)("startBlocks", startBlocks)("healthScale", healthScale);
}

void LevelTuning::Describe(Engine::FieldVisitor& v) { v("spawner", spawner)("ranges", ranges); }

// The list needs no sorting, since the whole of it is scanned. With ranges from 10, 1 and 5, level
// 7 skips 10, takes 1, then replaces it with 5. Of two ranges with the same `fromLevel`, the later
// in the list wins. The pointer leads into `ranges`, so it holds only while that vector is
// unchanged.
const LevelTuningRange* LevelTuning::RangeFor(int level) const
{
    const LevelTuningRange* best = nullptr;
    for (const LevelTuningRange& range : ranges)
        if (range.fromLevel <= level && (!best || range.fromLevel >= best->fromLevel)) best = &range;
    return best;
}

void LevelTuning::Awake()
{
    const std::string where = "LevelTuning '" + gameObject().Path() + "'";
    auto* levels = Loomwork::Modules::LevelsSystem::LevelsManager::Instance.Get();
    if (auto current = levels ? levels->GetCurrentLevel() : nullptr) _level = std::max(1, current->LevelIndex());
    else Engine::Log::Warning(where + ": no current level; the tuning of level 1 is used");

    if (!spawner)
        spawner = Engine::Ref<EnemySystem::EnemySpawner>(runtime().FindObjectOfType<EnemySystem::EnemySpawner>());
    EnemySystem::EnemySpawner* column = spawner.Get();
    if (!column) Engine::Log::Error(where + ": no EnemySpawner to tune");
    // What is not tuned stays as the scene authored it.
    if (column) {
        // Copied before the range is read, so a rejected value falls back to the spawner's own
        // without further work.
        _applied.moveSpeed = column->moveSpeed;
        _applied.startBlocks = column->startBlocks;
    }
    // A new LevelTuningRange has `fromLevel` 1, so 0 is set by hand to mean that no range applied.
    _applied.fromLevel = 0;
    _applied.healthScale = 1;

    if (const LevelTuningRange* range = RangeFor(_level)) {
        const std::string at = where + ", the range from level " + std::to_string(range->fromLevel);
        _applied.fromLevel = range->fromLevel;
        // The finite check also turns away infinity, which would pass the comparison with 0 alone.
        if (std::isfinite(range->moveSpeed) && range->moveSpeed >= 0) _applied.moveSpeed = range->moveSpeed;
        else
            Engine::Log::Warning(at + ": moveSpeed " + std::to_string(range->moveSpeed) +
                                 " is not a speed of 0 or more; the spawner's own is kept");
        if (range->startBlocks >= 0) _applied.startBlocks = range->startBlocks;
        else
            Engine::Log::Warning(at + ": startBlocks " + std::to_string(range->startBlocks) +
                                 " is below 0; the spawner's own is kept");
        if (std::isfinite(range->healthScale) && range->healthScale > 0) _applied.healthScale = range->healthScale;
        else
            Engine::Log::Warning(at + ": healthScale " + std::to_string(range->healthScale) +
                                 " is not above 0; health is not scaled");
    } else {
        Engine::Log::Warning(where + ": no range covers level " + std::to_string(_level) +
                             "; the spawner plays as authored");
    }

    if (column) {
        column->moveSpeed = _applied.moveSpeed;
        column->startBlocks = _applied.startBlocks;
    }
    // Written even without a spawner or a range, so the scale is then 1 and not whatever was there
    // before.
    runtime().Service<EnemySystem::EnemyHealthScale>().scale = _applied.healthScale;

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<LevelTuning>(this)] {
        if (!self) return nlohmann::json(nullptr);
        const LevelTuningRange& t = self->_applied;
        return nlohmann::json{{"level", self->_level},
                              {"fromLevel", t.fromLevel > 0 ? nlohmann::json(t.fromLevel) : nlohmann::json(nullptr)},
                              {"moveSpeed", Rounded(t.moveSpeed)},
                              {"startBlocks", t.startBlocks},
                              {"healthScale", Rounded(t.healthScale)}};
    });
}

void LevelTuning::OnDestroy()
{
    // The scale lives in a runtime service and not in this component, so it is put back to 1 for
    // enemies that play without tuning.
    runtime().Service<EnemySystem::EnemyHealthScale>().scale = 1;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Korvend::World
