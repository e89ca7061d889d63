#pragma once
// The base of a moving character: it holds a health, and every frame tests whether its feet
// touch ground (a sphere of feetRadius at its position against the 3D colliders on groundLayer).
// Coming down onto ground runs Land() once, which writes "Land". Movement, and what a hit or a
// death does, belong to derived characters: the handlers here do nothing.

#include "engine/core/component.h"
#include "gameplay/damageable.h"
#include "gameplay/health.h"
#include "gameplay/health_listener.h"

namespace Loomwork::Gameplay {

class Character : public Engine::Component, public IHealthListener, public IDamageable {
    KORVEND_COMPONENT(Character)
public:
    Engine::Ref<Health> health; // when not authored, the one on this object
    float moveSpeed = 5;
    float rotateSpeed = 10;
    Engine::LayerMask groundLayer;
    float feetRadius = 0.2f;
    float gravity = -20;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("health", health)("moveSpeed", moveSpeed)("rotateSpeed", rotateSpeed)("groundLayer", groundLayer)(
            "feetRadius", feetRadius)("gravity", gravity);
    }
    void Awake() override;
    // The ground test.
    void Update() override;

    bool IsGrounded() const { return _isGrounded; }
    Health* GetHealth() final { return health.Get(); }

    void OnDamage(DamageData) override {}
    void OnDie(DamageData) override {}
    void OnRevive() override {}
    void OnHeal(int) override {}
    void Damage(DamageData) override {}

protected:
    // Coming down onto ground (false to true) runs Land() before the flag changes.
    void SetIsGrounded(bool grounded);
    virtual void Land();

private:
    bool _isGrounded = false;
};

} // namespace Loomwork::Gameplay
