#pragma once
// How hard a level plays, authored by ranges of levels: how fast the enemy column sinks, how many
// blocks it starts with, and how much health its enemies get for the player's power. Read when the
// level opens, beside the level goal: it writes the spawner's authored values before the spawner
// starts and sets the enemies' health scale (EnemyHealthScale); the spawner's rules are its own.
//
// A range runs from its `fromLevel` up to the next range's; the range with the greatest
// `fromLevel` not above the level applies. A level below every range, or no ranges at all, keeps
// the spawner as authored, with a warning. A value out of its range is reported and the
// spawner's own (or scale 1) is kept for it.
//
// The report's "tuning": the "level" played, the "fromLevel" of its range (null for none) and the
// "moveSpeed", "startBlocks" and "healthScale" in force.

#include "enemies/enemy_spawner.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace Korvend::World {

struct LevelTuningRange {
    int fromLevel = 1;
    float moveSpeed = 0.5f; // world units per second, at least 0
    int startBlocks = 6;    // at least 0
    float healthScale = 1;  // above 0

    void Describe(Engine::FieldVisitor& v);
};

class LevelTuning : public Engine::Component {
    KORVEND_COMPONENT(LevelTuning)
public:
    Engine::Ref<EnemySystem::EnemySpawner> spawner; // none: the scene's
    std::vector<LevelTuningRange> ranges;

    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // The range for `level`, or null when none starts at or below it.
    const LevelTuningRange* RangeFor(int level) const;
    int Level() const { return _level; }
    // What the level plays with, after the checks; fromLevel 0 when no range applied.
    const LevelTuningRange& Applied() const { return _applied; }

private:
    int _level = 1;
    LevelTuningRange _applied;
};

} // namespace Korvend::World
