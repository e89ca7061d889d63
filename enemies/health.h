#pragma once
// The hit points of one enemy and the damage rule. Every change is announced twice: through the
// On... callbacks and as a message by name ("OnHealthChanged", "OnDamage", "OnDie") to the active
// components of this object and everything below it, which is how the enemy itself reacts.

#include "enemies/damage.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace Korvend::EnemySystem {

class Health : public Engine::Component {
    KORVEND_COMPONENT(Health)
public:
    static constexpr const char* HealthChangedMessage = "OnHealthChanged";
    static constexpr const char* DamageMessage = "OnDamage";
    static constexpr const char* DieMessage = "OnDie";

    int maxHealth = 100;
    int initHealth = 100; // the starting health, limited to [0, maxHealth]

    Engine::Event<int> OnHealthChanged;
    Engine::Event<const DamageResult&> OnDamage;
    Engine::Event<> OnDie;

    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;

    int MaxHealth() const { return maxHealth; }
    int CurrentHealth() const { return _currentHealth; }
    // Limits to [0, maxHealth], announces a change and dies when it reaches 0.
    void SetCurrentHealth(int value);
    bool IsAlive() const { return _isAlive; }
    // Setting false dies without touching the current health.
    void SetIsAlive(bool alive);
    bool IsInvincible() const { return _isInvincible; }
    void SetIsInvincible(bool invincible) { _isInvincible = invincible; }

    // Takes at most the remaining health; a dead or invincible health takes nothing and
    // announces nothing.
    DamageResult Damage(DamageData damageData);
    // 0 when the maximum is not positive.
    float GetRatio() const;
    // New maximum (at least 1), full health, alive.
    void SetMaxHealth(int newHealth);

private:
    void Die();

    bool _isInvincible = false;
    bool _isAlive = false;
    int _currentHealth = 0;
};

} // namespace Korvend::EnemySystem
