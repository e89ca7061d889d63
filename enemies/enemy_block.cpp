#include "enemies/enemy_block.h"

#include "enemies/enemy.h"
#include "engine/core/runtime.h"
#include "world/pool_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvend::EnemySystem {

void EnemyBlock::Describe(Engine::FieldVisitor& v) { v("enemies", enemies); }

void EnemyBlock::OnEnable()
{
    _subscription = Enemy::OnAnyEnemyDie.Add([this](Enemy* enemy) { OnEnemyDie(enemy); });
}

void EnemyBlock::OnDisable()
{
    Enemy::OnAnyEnemyDie.Remove(_subscription);
    _subscription = 0;
}

int EnemyBlock::DrawHealth(Engine::Random& random, int maxPower)
{
    // In 64 bits: seven times a large power does not fit an int.
    constexpr std::int64_t IntMax = std::numeric_limits<int>::max();
    std::int64_t low = std::max<std::int64_t>(1, 5 * std::int64_t(maxPower));
    std::int64_t high = 7 * std::int64_t(maxPower);
    if (high <= low) return int(std::min(low, IntMax));
    low = std::min(low, IntMax - 1);
    high = std::min(high, IntMax);
    return random.Range(int(low), int(high));
}

void EnemyBlock::Setup(int maxPower)
{
    _deadEnemies.clear();
    _aliveEnemiesCount = 0;
    for (auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (!enemy) continue;
        ++_aliveEnemiesCount;
        enemy->gameObject().SetActive(true);
        enemy->Setup(DrawHealth(runtime().random(), maxPower));
    }
}

void EnemyBlock::OnEnemyDie(Enemy* enemy)
{
    if (!enemy) return;
    bool mine = std::any_of(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; });
    if (!mine || std::find(_deadEnemies.begin(), _deadEnemies.end(), enemy) != _deadEnemies.end()) return;
    _deadEnemies.push_back(enemy);
    if (int(_deadEnemies.size()) < _aliveEnemiesCount) return;

    gameObject().SetActive(false);
    OnAnyBlockDie();
    if (auto* pools = World::PoolManager::Instance) pools->BlockPool().Despawn(&gameObject());
}

} // namespace Korvend::EnemySystem
