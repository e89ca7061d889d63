#pragma once
// Told of a Loomwork::Gameplay::Health's events by the health on its object or an ancestor.

#include "gameplay/damage_data.h"

namespace Loomwork::Gameplay {

class IHealthListener {
public:
    virtual ~IHealthListener() = default;
    virtual void OnDamage(DamageData data) = 0;
    virtual void OnDie(DamageData data) = 0;
    virtual void OnRevive() = 0;
    virtual void OnHeal(int healAmount) = 0;
};

} // namespace Loomwork::Gameplay
