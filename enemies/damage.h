#pragma once
// What a hit carries into an enemy's health and what the health reports back.

#include "engine/core/handle.h"

namespace Engine {
class Transform;
}

namespace Korvend::EnemySystem {

struct DamageData {
    int DamageAmount = 0;
    // The object that dealt the hit (a projectile); may be empty.
    Engine::Transform* DamageSource = nullptr;

    DamageData() = default;
    DamageData(int damageAmount, Engine::Transform* damageSource)
        : DamageAmount(damageAmount), DamageSource(damageSource)
    {
    }
};

struct DamageResult {
    Korvend::EnemySystem::DamageData DamageData;
    bool IsDead = false;  // not alive after the hit, also when it was dead already
    int ActualDamage = 0; // taken off the health; 0 when nothing was applied
};

} // namespace Korvend::EnemySystem
