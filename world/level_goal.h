#pragma once
// A way to win a level: enemy kills made in play count towards a target that grows with the
// level, and reaching it wins the game once. Kills before the game starts or after it is won or
// lost do not count. The target is taken when the goal is created, from the level being played:
// baseKills on level 1, killsPerLevel more on each level after it.
//
// The report's "goal": "killed", "target", "progress" (0 to 1) and "reached" of the level now
// open, and "wins", the goals reached in the whole run.

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Korvend::World {

class LevelGoal : public Engine::Component {
    KORVEND_COMPONENT(LevelGoal)
public:
    int baseKills = 60;
    int killsPerLevel = 5;

    // Raised with the new Progress() on every counted kill.
    Engine::Event<float> OnProgressChanged;

    int Target() const { return _target; }
    int Killed() const { return _killed; }
    // Killed over target, at most 1.
    float Progress() const;
    // The goal won the game.
    bool IsReached() const { return _reached; }

    void Describe(Engine::FieldVisitor& v) override { v("baseKills", baseKills)("killsPerLevel", killsPerLevel); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CountKill();

    int _target = 1;
    int _killed = 0;
    bool _reached = false;
    int _subscription = 0;
};

} // namespace Korvend::World
