#pragma once
// Hit points with damage, healing, death and revival. Every value change is announced through
// OnHealthChanged / OnIsAliveChanged as it happens; then the event itself goes to the callback and
// to the IHealthListener components found on this object and below it when it was created:
// callback first for a hit taken, listeners first for a death, a heal and a revival.
//
// Not the enemies' health (Korvend::EnemySystem::Health): content files name this one
// "Loomwork.Gameplay.Health".

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "gameplay/damage_data.h"
#include "gameplay/health_listener.h"

#include <string_view>
#include <vector>

namespace Loomwork::Gameplay {

class Health : public Engine::Component {
public:
    static constexpr std::string_view StaticTypeName = "Loomwork.Gameplay.Health";
    std::string_view TypeName() const override { return StaticTypeName; }

    int initHealth = 100; // not limited by maxHealth
    int maxHealth = 100;  // limit of healing and revival

    Engine::Event<int> OnHealthChanged;
    Engine::Event<bool> OnIsAliveChanged;
    Engine::Event<DamageData> OnDie;
    Engine::Event<DamageData> OnDamage; // a hit taken and survived
    Engine::Event<> OnRevive;
    Engine::Event<int> OnHeal; // the amount asked for

    void Describe(Engine::FieldVisitor& v) override { v("initHealth", initHealth)("maxHealth", maxHealth); }
    // Collects the listeners (active objects only), full of initHealth and alive; announces nothing.
    void Awake() override;

    int MaxHealth() const { return maxHealth; }
    int CurrentHealth() const { return _currentHealth; }
    bool IsAlive() const { return _isAlive; }

    // True when the hit was taken and the health lives on; false when it was dead already (nothing
    // changes) or died of it. A negative amount raises the health without limit.
    bool Damage(DamageData damageData);
    // Limits the result to [0, maxHealth]; reaching 0 turns the alive flag off without a death.
    // False when dead (nothing changes).
    bool Heal(int healAmount);
    // Full (maxHealth) and alive.
    void Revive();
    // The current health stays as it is, above the new maximum too.
    void SetMaxHealth(int newMaxHealth) { maxHealth = newMaxHealth; }
    // 0 when the maximum is not above 0, rather than a division by zero or a negative ratio.
    float GetHealthRatio() const;

private:
    void SetCurrentHealth(int value);
    void SetIsAlive(bool alive);
    void Die(const DamageData& damageData);
    // The listeners that still exist; one destroyed since creation is skipped.
    std::vector<IHealthListener*> Listeners() const;

    std::vector<Engine::Ref<IHealthListener>> _healthListeners;
    int _currentHealth = 0;
    bool _isAlive = true;
};

} // namespace Loomwork::Gameplay
