#pragma once
// 2D physics on Box2D 2.4: the service `runtime.Service<Physics2D>()` owns the world (no gravity
// unless set), keeps colliders and bodies in step with their transforms, answers queries by layer
// mask and reports trigger contacts. Distances are world units (one board cell = 1).
//
// Sync: before every query and every step, colliders and bodies whose transform changed (by
// Transform::version(): the object or any ancestor), whose authored shape changed or whose layer
// changed are carried into the world. Colliders of disabled components or inactive objects are not in
// the world at all.
//
// Contacts: after each step every pair of colliders with a trigger, on layers that collide, is
// tested exactly at the new places, with or without bodies: an enemy moved by its parent's
// transform reaching a static lose area, a projectile with a velocity entering a transform-moved
// enemy or gate. A pair that touches now and did not at the previous step (or whose collider left
// physics in between) has entered. Pairs whose layers do not collide (Layers::Collide), pairs
// without a trigger, pairs on one object and pairs on one body are never tested: colliders of a
// layer that ignores itself cost nothing among themselves. No body pushes another.
//
// Dispatch: after the step and outside Box2D, the entered pairs of the step go out in order of
// (lower physics order, higher). In each pair the side with an attached body is told first
// (else the lower physics order): `OnTriggerEnter2D(other)` reaches the active, enabled
// components of its object (then of its body's object, when the body sits on an ancestor), and
// then the other side is told the same way. A pair is skipped when, at its turn, either collider
// is no longer enabled, active or alive; once a pair has started, the second side is told even if
// the first side's handler disabled, hid or destroyed its own collider (it did touch). Handlers
// may disable, hide, despawn or destroy anything.
//
// Queries see triggers and solid colliders alike, test shapes exactly (a point on an edge is
// inside, touching shapes overlap) and break ties by physics order: colliders that first joined
// physics earlier come first. A collider's physics order is fixed when it is first enabled.

#include "engine/core/field.h"
#include "engine/math/ray.h" // the camera ray
#include "engine/math/vec.h"
#include "engine/physics/raycast_hit2d.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Runtime;
namespace PhysicsDetail {
class World;
class TriggerContacts;
} // namespace PhysicsDetail

class Physics2D {
public:
    explicit Physics2D(Runtime& runtime);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // The collider containing the point with the lowest physics order; null when none.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    // Every collider containing the point, in physics order.
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, LayerMask mask = LayerMask::Everything());
    // Every collider overlapping the box (size in world units, turned by angleDegrees about its
    // centre), in physics order.
    std::vector<Collider2D*> OverlapBox(Vec2 centre, Vec2 size, float angleDegrees,
                                        LayerMask mask = LayerMask::Everything());
    // The first collider along the ray within `distance`; a collider containing the origin is hit
    // at distance 0. Equal distances go to the lower physics order.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::Everything());
    // The first collider a 3D ray (a camera ray) meets within `distance`: each collider lies in
    // the plane z = its object's world z, so a ray down the depth axis is a point test under the
    // finger and nearer planes win. A ray with no depth component runs along its xy path.
    RaycastHit2D GetRayIntersection(const Ray& ray, float distance, LayerMask mask = LayerMask::Everything());

    // Carries changed transforms into the world now (queries and steps do it themselves).
    void SyncTransforms();
    // One fixed step of Time::fixedDeltaTime: sync, simulate, write bodies back to their
    // transforms, then dispatch the trigger contacts that began. The frame's physics hook.
    void Step();
    // Colliders taking part in physics now.
    std::size_t ColliderCount() const;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Changed(Collider2D& collider);
    void Add(Rigidbody2D& rigidbody);
    void Remove(Rigidbody2D& rigidbody);
    void Dispatch(const std::vector<std::pair<Collider2D*, Collider2D*>>& entered);

    Runtime& _runtime;
    std::unique_ptr<PhysicsDetail::World> _world;
    std::unique_ptr<PhysicsDetail::TriggerContacts> _contacts;
    std::uint64_t _nextOrder = 1;
    // The last box asked and its answer: a volley's shots ask the same box while nothing moves.
    struct AskedBox {
        std::array<std::uint32_t, 6> bits{}; // the centre, size, angle and mask exactly
        std::uint64_t placements = 0;
        bool valid = false;
        std::vector<Collider2D*> hits;
    } _lastBox;
};

} // namespace Engine
