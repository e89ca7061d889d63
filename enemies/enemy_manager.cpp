#include "enemies/enemy_manager.h"

#include "enemies/enemy.h"
#include "engine/core/log.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/render/particle_system.h"

#include <algorithm>

namespace Korvend::EnemySystem {

EnemyManager* EnemyManager::Instance = nullptr;

void EnemyManager::Describe(Engine::FieldVisitor& v)
{
    v("enemyDieFeedbacks", enemyDieFeedbacks)("enemyDiePool", enemyDiePool)("enemyDieNumber", enemyDieNumber);
}

void EnemyManager::Awake()
{
    Instance = this;
}

void EnemyManager::OnEnable()
{
    _subscription = Enemy::OnAnyEnemyDie.Add([this](Enemy* enemy) {
        if (enemy) PlayDeathEffect(*enemy);
    });
}

void EnemyManager::OnDisable()
{
    Enemy::OnAnyEnemyDie.Remove(_subscription);
    _subscription = 0;
}

void EnemyManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void EnemyManager::RegisterEnemy(Enemy& enemy)
{
    _allEnemies.emplace_back(&enemy);
}

void EnemyManager::UnRegisterEnemy(Enemy& enemy)
{
    auto it = std::find(_allEnemies.begin(), _allEnemies.end(), &enemy);
    if (it != _allEnemies.end()) _allEnemies.erase(it);
}

void EnemyManager::PlayDeathEffect(Enemy& enemy)
{
    Engine::Vec3 position = enemy.transform().position();
    if (Engine::GameObject* effect = enemyDiePool.Spawn(position, Engine::Quat::Identity(), nullptr)) {
        // Particles take their colour as they are drawn, so a burst started on showing still
        // comes out in the enemy's colour.
        auto* particles = effect->GetComponentInChildren<Engine::ParticleSystem>(true);
        if (particles) particles->startColor = enemy.MainColor();
        // The effect hands itself back once its particles are gone, so the pool never fills up.
        enemyDiePool.Despawn(effect, particles ? particles->lifetime : DeathEffectSeconds);
    }
    if (enemyDieFeedbacks) enemyDieFeedbacks->Play();
    if (enemyDieNumber)
        enemyDieNumber->ShowNumber(enemy.GetReward(), position);
    else
        Engine::Log::Error("EnemyManager on " + gameObject().Path() + ": no enemyDieNumber");
}

} // namespace Korvend::EnemySystem
