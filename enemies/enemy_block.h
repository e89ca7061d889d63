#pragma once
// One pooled group of enemy cells in the spawner's column. It counts the distinct deaths of its
// own enemies since its last set-up, and with the last one hides and goes back to the block pool.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/pool/object_pool.h"

#include <vector>

namespace Korvend::EnemySystem {

class Enemy;

class EnemyBlock : public Engine::Component, public Engine::IPoolable {
    KORVEND_COMPONENT(EnemyBlock)
public:
    std::vector<Engine::Ref<Enemy>> enemies; // authored order

    // Some block lost its last enemy.
    static inline Engine::Event<> OnAnyBlockDie;

    void Describe(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every enemy alive again, each with its own health drawn from `maxPower` and the level's
    // health scale (EnemyHealthScale).
    void Setup(int maxPower);
    // The maximum health of one enemy for a player power P and a health scale s: uniform in
    // [max(1, 5sP), 7sP), both ends rounded, 1 when that range is empty. With s = 1 the ends are
    // exactly 5P and 7P.
    static int DrawHealth(Engine::Random& random, int maxPower, float healthScale = 1);

    int AliveEnemiesCount() const { return _aliveEnemiesCount; }
    const std::vector<Enemy*>& DeadEnemies() const { return _deadEnemies; }

    static void ResetStatics() { OnAnyBlockDie.Clear(); }

private:
    void OnEnemyDie(Enemy* enemy);

    int _aliveEnemiesCount = 0;
    std::vector<Enemy*> _deadEnemies;
    int _subscription = 0;
};

} // namespace Korvend::EnemySystem
