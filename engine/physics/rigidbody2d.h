#pragma once
// A 2D body: its object moves by velocity (and gravity × gravityScale) in every fixed step, and
// the new position is written back to the transform. Colliders on the object, and on descendants
// without a body of their own, move with it. A kinematic body ignores gravity. Bodies never push
// each other: the engine reports trigger contacts, it has no solid collision response.

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace Engine {

namespace PhysicsDetail {
struct BodyRecord;
}

class Rigidbody2D : public Component {
    KORVEND_COMPONENT(Rigidbody2D)
public:
    Vec2 velocity;          // world units per second; read back after every step
    float gravityScale = 0; // times Physics2D::gravity()
    bool isKinematic = false;

    void Describe(FieldVisitor& v) override
    {
        v("velocity", velocity)("gravityScale", gravityScale)("isKinematic", isKinematic);
    }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    PhysicsDetail::BodyRecord* _record = nullptr;
};

} // namespace Engine
