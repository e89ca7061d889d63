#pragma once
// One pooled group of enemy cells in the spawner's column. It counts the distinct deaths of its
// own enemies since its last set-up, and with the last one hides and goes back to the block pool.

#include "core/event.h"
#include "engine/core/component.h"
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
    static inline Loomwork::Core::Event<> OnAnyBlockDie;

    void Describe(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Every enemy alive again, each with its own health drawn from `maxPower`.
    void Setup(int maxPower);
    // The maximum health of one enemy for a player power P: uniform in [max(1, 5P), 7P),
    // 1 when that range is empty.
    static int DrawHealth(Engine::Random& random, int maxPower);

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
