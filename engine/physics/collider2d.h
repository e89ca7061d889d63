#pragma once
// 2D colliders: a box or a circle on its object's layer and tag, following the object's world
// position, z rotation and lossy scale. A collider takes part in queries and contacts only while
// it is enabled and its object is active in hierarchy. Set `isTrigger` to receive trigger contacts;
// queries find triggers and solid colliders alike.
//
// Physics reads the authored fields (offset, isTrigger, size, radius) when the collider joins it;
// whoever writes them later calls FieldsChanged, so physics looks again at this collider alone
// instead of at every collider before every query.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/physics/shape2d.h"

#include <cstdint>

namespace Engine {

class Rigidbody2D;
namespace PhysicsDetail {
struct ColliderRecord;
}

class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset; // centre of the shape in the object's local space

    // The body the collider moves with: the nearest enabled Rigidbody2D on its object or an
    // ancestor; null when it is moved by its transform alone (or not in physics at the moment).
    Rigidbody2D* attachedBody() const;
    // World-space bounds of the shape, from the current transform.
    Rect bounds() const;
    // The shape as authored, and placed in the world from the current transform.
    virtual ShapeDef2D LocalShape() const = 0;
    Shape2D WorldShape() const;
    // The order queries break ties by: colliders that joined physics earlier come first.
    std::uint64_t physicsOrder() const { return _order; }
    // The next query or step takes the authored fields as they are now.
    void FieldsChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    PhysicsDetail::ColliderRecord* _record = nullptr;
    std::uint64_t _order = 0;
};

class BoxCollider2D : public Collider2D {
    KORVEND_COMPONENT(BoxCollider2D)
public:
    Vec2 size{1, 1};

    ShapeDef2D LocalShape() const override { return {false, offset, size, 0}; }
    void Describe(FieldVisitor& v) override { v("offset", offset)("size", size)("isTrigger", isTrigger); }
};

class CircleCollider2D : public Collider2D {
    KORVEND_COMPONENT(CircleCollider2D)
public:
    float radius = 0.5f;

    ShapeDef2D LocalShape() const override { return {true, offset, {}, radius}; }
    void Describe(FieldVisitor& v) override { v("offset", offset)("radius", radius)("isTrigger", isTrigger); }
};

} // namespace Engine
