/*
 * Keeps a list that enemies are added to and removed from, and answers enemy deaths with one
 * shared effect. While the component is enabled, a subscription to the static death event leads to
 * PlayDeathEffect, which takes place, colour and reward from the dying enemy. The list plays no
 * part in this: a death is shown whether or not the enemy is listed.
 */
#include "enemies/enemy_manager.h"

#include "enemies/enemy.h"
#include "engine/core/log.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/effects/pooled_particles.h"

#include <algorithm>

namespace Korvend::EnemySystem {

Engine::InstanceRef<EnemyManager> EnemyManager::Instance;

void EnemyManager::Describe(Engine::FieldVisitor& v)
{
    v("enemyDieFeedbacks", enemyDieFeedbacks)("enemyDiePool", enemyDiePool)("enemyDieNumber", enemyDieNumber);
}

void EnemyManager::Awake() { Instance = this; }

void EnemyManager::OnEnable()
{
    _subscription = Enemy::OnAnyEnemyDie.Add([this](Enemy* enemy) {
        if (enemy) PlayDeathEffect(*enemy);
    });
}

void EnemyManager::OnDisable()
{
    // The event is static and can outlive this component; a handler left in it would call through
    // a dangling `this`.
    Enemy::OnAnyEnemyDie.Remove(_subscription);
    _subscription = 0;
}

void EnemyManager::OnDestroy()
{
    // Another manager may have taken Instance over in its own Awake, so only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void EnemyManager::RegisterEnemy(Enemy& enemy) { _allEnemies.emplace_back(&enemy); }

void EnemyManager::UnRegisterEnemy(Enemy& enemy)
{
    auto it = std::find(_allEnemies.begin(), _allEnemies.end(), &enemy);
    if (it != _allEnemies.end()) _allEnemies.erase(it);
}

void EnemyManager::PlayDeathEffect(Enemy& enemy)
{
    Engine::Vec3 position = enemy.transform().position();
    // The effect plays by itself when shown and goes back to its pool when its particles are gone.
    Engine::ShowPooledParticles(enemyDiePool, position, enemy.MainColor());
    if (enemyDieFeedbacks) enemyDieFeedbacks->Play();
    if (enemyDieNumber) enemyDieNumber->ShowNumber(enemy.GetReward(), position);
    else Engine::Log::Error("EnemyManager on " + gameObject().Path() + ": no enemyDieNumber");
}

} // namespace Korvend::EnemySystem
