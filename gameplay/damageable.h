#pragma once
// Something that can be hurt.

#include "gameplay/damage_data.h"

namespace Loomwork::Gameplay {

class Health;

class IDamageable {
public:
    virtual ~IDamageable() = default;
    // Null when it has none.
    virtual Health* GetHealth() = 0;
    virtual void Damage(DamageData damageData) = 0;
};

} // namespace Loomwork::Gameplay
