#pragma once
// 3D colliders for the one 3D query the game makes (a ground test): a sphere, and a box that
// stays axis-aligned in the world whatever its object's rotation. Centre and size scale with the
// object's lossy scale (a sphere by the largest axis).

#include "engine/core/component.h"
#include "engine/math/vec.h"

#include <cstdint>

namespace Engine {

class Collider3D : public Component {
public:
    Vec3 center; // in the object's local space

    Vec3 WorldCenter() const;
    // Whether the shape overlaps the sphere (touching counts).
    virtual bool OverlapsSphere(Vec3 centre, float radius) const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3D;
    std::uint64_t _order = 0;
    bool _registered = false;
};

class SphereCollider : public Collider3D {
    KORVEND_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    float WorldRadius() const;
    bool OverlapsSphere(Vec3 centre, float radius) const override;
    void Describe(FieldVisitor& v) override { v("center", center)("radius", radius); }
};

class BoxCollider : public Collider3D {
    KORVEND_COMPONENT(BoxCollider)
public:
    Vec3 size{1, 1, 1};

    Vec3 WorldSize() const;
    bool OverlapsSphere(Vec3 centre, float radius) const override;
    void Describe(FieldVisitor& v) override { v("center", center)("size", size); }
};

} // namespace Engine
