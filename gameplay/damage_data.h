#pragma once
// One hit: how much, who dealt it (a weak handle: a source destroyed since reads as empty) and
// where it landed in world space. Immutable once made.

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace Loomwork::Gameplay {

class DamageData {
public:
    DamageData(int damageAmount, Engine::Transform* source, Engine::Vec3 damagePoint)
        : _damageAmount(damageAmount), _source(source ? &source->gameObject() : nullptr), _damagePoint(damagePoint)
    {
    }
    DamageData(int damageAmount, Engine::Transform* source) : DamageData(damageAmount, source, Engine::Vec3{}) {}
    explicit DamageData(int damageAmount) : DamageData(damageAmount, nullptr, Engine::Vec3{}) {}

    int DamageAmount() const { return _damageAmount; }
    // Null when there was no source or it is gone.
    Engine::Transform* Source() const
    {
        Engine::GameObject* o = _source.Get();
        return o ? &o->transform() : nullptr;
    }
    Engine::Vec3 DamagePoint() const { return _damagePoint; }

private:
    int _damageAmount;
    Engine::Ref<Engine::GameObject> _source; // a transform lives as long as its object
    Engine::Vec3 _damagePoint;
};

} // namespace Loomwork::Gameplay
