/*
 * Gives each enemy of a block a random health scaled by power, then counts deaths until the block
 * is finished. Setup starts the count afresh for each spawn. Deaths arrive through the class-wide
 * Enemy event, to which the block listens only while enabled, and the last one switches the block
 * off, announces it and returns it to the pool.
 */
#include "enemies/enemy_block.h"

#include "enemies/enemy.h"
#include "enemies/enemy_health_scale.h"
#include "engine/core/runtime.h"
#include "world/pool_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Korvend::EnemySystem {

void EnemyBlock::Describe(Engine::FieldVisitor& v) { v("enemies", enemies); }

void EnemyBlock::OnEnable()
{
    _subscription = Enemy::OnAnyEnemyDie.Add([this](Enemy* enemy) { OnEnemyDie(enemy); });
}

void EnemyBlock::OnDisable()
{
    // The subscribed function captures this, so it must not outlive the time the block is enabled.
    Enemy::OnAnyEnemyDie.Remove(_subscription);
    _subscription = 0;
}

int EnemyBlock::DrawHealth(Engine::Random& random, int maxPower, float healthScale)
{
    // In doubles: seven times a large power does not fit an int, and the scale is fractional. A
    // scale that is not a positive number counts as no power at all.
    constexpr double IntMax = std::numeric_limits<int>::max();
    const double power = healthScale > 0 ? double(maxPower) * double(healthScale) : 0.0;
    const double low = std::clamp(std::round(5 * power), 1.0, IntMax);
    const double high = std::clamp(std::round(7 * power), 1.0, IntMax);
    // A power of 0 gives 1 for both bounds and so a health of 1. A power of 10 gives 50 and 70 and
    // goes on to the draw below.
    if (high <= low) return int(low);
    return random.Range(int(std::min(low, IntMax - 1)), int(high));
}

void EnemyBlock::Setup(int maxPower)
{
    _deadEnemies.clear();
    _aliveEnemiesCount = 0;
    const float scale = runtime().Service<EnemyHealthScale>().scale;
    for (auto& ref : enemies) {
        Enemy* enemy = ref.Get();
        if (!enemy) continue;
        // Counts only enemies that still exist; an empty entry could never die and would keep the
        // block from finishing.
        ++_aliveEnemiesCount;
        // A dead enemy was switched off at the end of its shrink, so it is woken before being set
        // up.
        enemy->gameObject().SetActive(true);
        enemy->Setup(DrawHealth(runtime().random(), maxPower, scale));
    }
}

void EnemyBlock::OnEnemyDie(Enemy* enemy)
{
    if (!enemy) return;
    bool mine = std::any_of(enemies.begin(), enemies.end(), [enemy](const auto& e) { return e.Get() == enemy; });
    // Every enabled block hears every death, so enemies of other blocks are filtered out. A
    // repeated report of the same enemy must not count twice, or the block would end with one
    // still alive.
    if (!mine || std::find(_deadEnemies.begin(), _deadEnemies.end(), enemy) != _deadEnemies.end()) return;
    _deadEnemies.push_back(enemy);
    if (int(_deadEnemies.size()) < _aliveEnemiesCount) return;

    gameObject().SetActive(false);
    // Listeners are told before the block goes back to the pool. With no pool manager it just
    // stays inactive.
    OnAnyBlockDie();
    if (auto* pools = World::PoolManager::Instance.Get()) pools->BlockPool().Despawn(&gameObject());
}

} // namespace Korvend::EnemySystem
