/*
 * Awake gathers the listeners and sets the starting state; after that, changes to the health and
 * the alive flag pass through two setters that store first and announce only a real difference, so
 * a handler reads the new value. Damage, Heal and Revive set the health before the flag and tell
 * the event and the listeners last. The listeners are held as Refs and resolved anew for each
 * announcement.
 */
#include "gameplay/health.h"

#include "engine/core/game_object.h"
#include "modules/shared/checked_math.h"

#include <algorithm>

namespace Loomwork::Gameplay {

using Modules::Shared::SaturatingAdd;
using Modules::Shared::SaturatingSubtract;

void Health::Awake()
{
    _healthListeners.clear();
    for (IHealthListener* listener : gameObject().GetComponentsInChildren<IHealthListener>())
        _healthListeners.emplace_back(listener);
    _isAlive = true;
    _currentHealth = initHealth;
}

std::vector<IHealthListener*> Health::Listeners() const
{
    std::vector<IHealthListener*> out;
    out.reserve(_healthListeners.size());
    for (const auto& listener : _healthListeners)
        if (IHealthListener* l = listener.Get()) out.push_back(l);
    return out;
}

void Health::SetCurrentHealth(int value)
{
    if (value == _currentHealth) return;
    _currentHealth = value;
    OnHealthChanged(value);
}

void Health::SetIsAlive(bool alive)
{
    if (alive == _isAlive) return;
    _isAlive = alive;
    OnIsAliveChanged(alive);
}

bool Health::Damage(DamageData damageData)
{
    if (!_isAlive) return false;
    // Stops at 0: 30 health hit for 50 gives max(0, -20) = 0, so the flag goes off and Die
    // follows.
    SetCurrentHealth(std::max(0, SaturatingSubtract(_currentHealth, damageData.DamageAmount())));
    SetIsAlive(_currentHealth > 0);
    if (_isAlive) {
        OnDamage(damageData);
        for (IHealthListener* l : Listeners()) l->OnDamage(damageData);
        return true;
    }
    Die(damageData);
    return false;
}

void Health::Die(const DamageData& damageData)
{
    // On the way from Damage the flag is off already, so OnIsAliveChanged is not raised a second
    // time.
    if (_isAlive) SetIsAlive(false);
    for (IHealthListener* l : Listeners()) l->OnDie(damageData);
    OnDie(damageData);
}

bool Health::Heal(int healAmount)
{
    if (!_isAlive) return false;
    // 90 of 100 healed by 30 gives min(120, 100) = 100, yet OnHeal still reports 30. Health above
    // maxHealth is brought down to it.
    SetCurrentHealth(std::max(0, std::min(SaturatingAdd(_currentHealth, healAmount), maxHealth)));
    SetIsAlive(_currentHealth > 0);
    for (IHealthListener* l : Listeners()) l->OnHeal(healAmount);
    OnHeal(healAmount);
    return true;
}

void Health::Revive()
{
    SetCurrentHealth(maxHealth);
    SetIsAlive(true);
    for (IHealthListener* l : Listeners()) l->OnRevive();
    OnRevive();
}

float Health::GetHealthRatio() const
{
    if (maxHealth <= 0) return 0.0f;
    return float(_currentHealth) / float(maxHealth);
}

} // namespace Loomwork::Gameplay
