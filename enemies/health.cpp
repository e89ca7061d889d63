#include "enemies/health.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <algorithm>
#include <string>

namespace Korvend::EnemySystem {

void Health::Describe(Engine::FieldVisitor& v) { v("maxHealth", maxHealth)("initHealth", initHealth); }

void Health::Awake()
{
    // Floored at 0 so that a health authored to start dead still keeps the invariant.
    _currentHealth = std::max(0, std::min(initHealth, maxHealth));
    _isAlive = _currentHealth > 0;
}

void Health::SetCurrentHealth(int value)
{
    // Compared after limiting: a request that leaves the stored value as it is announces nothing.
    int limited = value < 0 ? 0 : std::min(value, maxHealth);
    if (limited == _currentHealth) return;
    _currentHealth = limited;
    OnHealthChanged(_currentHealth);
    gameObject().BroadcastMessage(HealthChangedMessage, _currentHealth);
    bool alive = _currentHealth > 0;
    if (_isAlive != alive) {
        _isAlive = alive;
        if (!alive) Die();
    }
}

void Health::SetIsAlive(bool alive)
{
    if (alive == _isAlive) return;
    _isAlive = alive;
    if (!alive) Die();
}

void Health::Die()
{
    OnDie();
    gameObject().BroadcastMessage(DieMessage);
}

DamageResult Health::Damage(DamageData damageData)
{
    DamageResult result{damageData, false, 0};
    if (!_isAlive) {
        result.IsDead = true;
        return result;
    }
    if (_isInvincible) return result;

    // A negative hit would heal the enemy; hits only ever take health away.
    int actual = std::clamp(damageData.DamageAmount, 0, _currentHealth);
    SetCurrentHealth(_currentHealth - actual);
    result.IsDead = !_isAlive;
    result.ActualDamage = actual;
    OnDamage(result);
    gameObject().BroadcastMessage(DamageMessage, result);
    return result;
}

float Health::GetRatio() const { return maxHealth > 0 ? float(_currentHealth) / float(maxHealth) : 0.0f; }

void Health::SetMaxHealth(int newHealth)
{
    if (newHealth < 1) {
        // A living health of 0 could never be killed; its block would never finish.
        Engine::Log::Warning("Health on " + gameObject().Path() + ": maximum " + std::to_string(newHealth) +
                             " raised to 1");
        newHealth = 1;
    }
    maxHealth = newHealth;
    SetCurrentHealth(newHealth);
    SetIsAlive(true);
}

} // namespace Korvend::EnemySystem
