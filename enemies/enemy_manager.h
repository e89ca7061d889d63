#pragma once
// The scene's registry of enemies, and the shared death effect: a pooled particle burst in the
// enemy's colour, a feedback sequence and a floating number of the reward. Runs before ordinary
// components so that enemies find it when they start.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/pool/object_pool.h"

#include <vector>

namespace Engine {
class FeedbackPlayer;
class FloatingText;
} // namespace Engine

namespace Korvend::EnemySystem {

class Enemy;

using EnemyList = std::vector<Engine::Ref<Enemy>>;

class EnemyManager : public Engine::Component {
    KORVEND_COMPONENT(EnemyManager)
public:
    // Set when the manager is created; cleared when it is destroyed.
    static Engine::InstanceRef<EnemyManager> Instance;

    Engine::Ref<Engine::FeedbackPlayer> enemyDieFeedbacks; // optional
    Engine::ObjectPool enemyDiePool;
    Engine::Ref<Engine::FloatingText> enemyDieNumber;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Managers; }
    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Every enemy that has started (destroyed ones read empty).
    const EnemyList& AllEnemies() const { return _allEnemies; }
    void SetAllEnemies(EnemyList enemies) { _allEnemies = std::move(enemies); }
    void RegisterEnemy(Enemy& enemy);
    // Nothing when the enemy is not listed.
    void UnRegisterEnemy(Enemy& enemy);

private:
    void PlayDeathEffect(Enemy& enemy);

    EnemyList _allEnemies;
    int _subscription = 0;
};

} // namespace Korvend::EnemySystem
