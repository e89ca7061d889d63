#pragma once
// Internal to the physics module: the world behind Physics2D, one record per enabled body and
// collider, the sync that carries transforms in and bodies back out, and the search for touching
// pairs.
//
// Box2D lends its shapes, its overlap and ray tests and its dynamic tree; its b2World is not used.
// Bodies only move by velocity and gravity and never push each other, so the step integrates them
// here with Box2D's own arithmetic: the same places, bit for bit, that its island solver gives a
// sensor body alone in its island. Colliders sit in one tree per layer: a query looks only at the
// layers of its mask, and the pair search only meets layers that collide, so the colliders of a
// layer that ignores itself (a swarm of projectiles) are never paired with each other at all.

#include "engine/core/field.h"
#include "engine/physics/shape2d.h"

#include <box2d/box2d.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {
class Collider2D;
class Layers;
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace Engine::PhysicsDetail {

// The Box2D shape of a placed shape (boxes without Box2D's polygon skin, so touching is exact).
// The circle comes first: most colliders are circles, and the step reads it for every one.
struct Box2DShape {
    bool isCircle = false;
    b2CircleShape circle;
    b2PolygonShape polygon;
    const b2Shape* Get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
    // The bounds of the shape placed by `xf`, as Box2D's ComputeAABB gives them.
    b2AABB Bounds(const b2Transform& xf) const;
};
Box2DShape MakeBox2DShape(const Shape2D& shape);

struct ColliderRecord;

struct BodyRecord {
    // What every step reads first: the body as Box2D would keep it (its origin, where its unit
    // mass sits; angle; velocity; the transform made of them) and its colliders.
    b2Vec2 centre;
    b2Vec2 linearVelocity;
    float gravityScale = 0;
    float angle = 0;
    b2Transform xf;
    std::vector<ColliderRecord*> colliders; // attached and placed
    Transform* transform = nullptr;         // the body's object's
    std::uint64_t version = 0;              // transform version last carried into or out of the body
    Vec2 velocity;                          // velocity last given to or read from the body
    Rigidbody2D* rigidbody = nullptr;
    std::size_t index = 0; // in World::_bodies
};

struct ColliderRecord {
    // What every step reads first: where it is, in which tree, and its shape.
    BodyRecord* attached = nullptr;
    int proxy = -1; // in the tree of `treeLayer`
    int treeLayer = 0;
    b2AABB aabb;         // the shape's bounds where it is now
    bool placed = false; // has a shape in the world, on its body or on a frame of its own
    bool isTrigger = false;
    bool changed = true; // in World::_changed: its fields are read at the next sync
    int layer = 0;
    const Transform* transform = nullptr; // the collider's, kept at hand for the sync scan
    std::uint64_t version = 0;
    std::uint64_t order = 0;
    Box2DShape shape;
    b2Transform ownXf; // the frame of its own when not attached
    Collider2D* collider = nullptr;
    std::size_t index = 0; // in World::_colliders
    std::size_t slot = 0;  // in its tree's member list
    ShapeDef2D authored;   // the shape as the collider describes it
    Shape2D local;         // the shape in its body's frame (or its own)
    float depth = 0;       // world z of the object, for rays across the depth axis
    const b2Transform& xf() const { return attached ? attached->xf : ownXf; }
};

class World {
public:
    explicit World(Layers& layers);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Vec2 gravity() const { return _gravity; }
    void SetGravity(Vec2 gravity) { _gravity = gravity; }

    ColliderRecord* Add(Collider2D& collider, std::uint64_t order);
    void Remove(ColliderRecord* record);
    void MarkChanged(ColliderRecord& record);
    // Null when the object already has an enabled body (the second one is ignored). The caller
    // marks the colliders below the body changed: they may move onto it.
    BodyRecord* Add(Rigidbody2D& rigidbody);
    void Remove(BodyRecord* record);

    // Carries changed transforms, authored shapes and layers into the world; `forStep`, also the
    // layer matrix and the bodies' velocities and gravity, which only contacts and the step read.
    // While no transform anywhere has changed since the last sync, no transform is looked at and
    // only colliders marked changed are read.
    void Sync(bool forStep = false);
    // Moves every body by its velocity (and gravity) for `dt` seconds.
    void Integrate(float dt);
    // Writes the positions and velocities of bodies back after a step.
    void WriteBack();

    // Whether two colliders may report a contact: one is a trigger, their layers collide, and they
    // sit on different objects.
    bool MayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
    // Every pair of colliders that may touch, on different bodies, whose shapes overlap where they
    // are now; each pair once, in no particular order.
    void FindTouchingPairs(std::vector<std::pair<const ColliderRecord*, const ColliderRecord*>>& out) const;

    // Calls `f(record)` for every collider on a layer of `layers` whose tree bounds meet `box`.
    template <class F>
    void Query(const b2AABB& box, std::uint32_t layers, F&& f) const;
    // Box2D's ray cast over the layers of `layers`: `f(record, point, normal, fraction)` returns
    // the fraction to clip the ray to, -1 to ignore the collider, 0 to stop.
    template <class F>
    void RayCast(b2Vec2 from, b2Vec2 to, std::uint32_t layers, F&& f) const;

    std::size_t ColliderCount() const { return _colliders.size(); }
    // Changes whenever a collider enters, leaves or moves in a tree, or takes another shape: while
    // it stays, every query asked again answers as before.
    std::uint64_t Placements() const { return _placements; }

private:
    struct Layer {
        b2DynamicTree tree;
        std::vector<ColliderRecord*> members;
        int triggers = 0;
    };

    void RefreshLayerMatrix();
    // `motion`: the velocity and gravity too.
    void SyncBody(BodyRecord& record, bool transformsChanged, bool motion);
    void SyncCollider(ColliderRecord& record, bool transformsChanged);
    BodyRecord* FindBody(const Transform& transform) const;
    void Detach(ColliderRecord& record);
    // Puts the record's shape into the tree of its layer at its place now; `moved` is how far its
    // body went, so that the tree can leave room ahead of it.
    void Place(ColliderRecord& record, b2Vec2 moved = {0, 0});
    void Unplace(ColliderRecord& record);
    void PlaceColliders(BodyRecord& body, b2Vec2 moved);

    Layers& _layers;
    Vec2 _gravity;
    std::array<std::uint32_t, 32> _matrix{};
    std::array<Layer, 32> _trees;
    std::uint32_t _occupied = 0; // the layers whose trees hold a collider
    std::uint64_t _placements = 0;
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<ColliderRecord*> _changed; // new or marked since the last sync
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::unordered_map<const Transform*, BodyRecord*> _bodyByTransform;
    std::uint64_t _syncedVersion = 0; // Transform::LatestVersion() at the last sync
};

template <class F>
void World::Query(const b2AABB& box, std::uint32_t layers, F&& f) const
{
    struct Callback {
        const b2DynamicTree* tree;
        std::remove_reference_t<F>* f;
        bool QueryCallback(int proxy)
        {
            (*f)(*static_cast<ColliderRecord*>(tree->GetUserData(proxy)));
            return true;
        }
    };
    for (std::uint32_t left = layers & _occupied; left; left &= left - 1) {
        Callback callback{&_trees[std::size_t(std::countr_zero(left))].tree, &f};
        callback.tree->Query(&callback, box);
    }
}

template <class F>
void World::RayCast(b2Vec2 from, b2Vec2 to, std::uint32_t layers, F&& f) const
{
    struct Callback {
        const b2DynamicTree* tree;
        std::remove_reference_t<F>* f;
        float clip;
        bool stopped = false;
        float RayCastCallback(const b2RayCastInput& input, int proxy)
        {
            const auto& record = *static_cast<ColliderRecord*>(tree->GetUserData(proxy));
            b2RayCastOutput output;
            if (!record.shape.Get()->RayCast(&output, input, record.xf(), 0)) return input.maxFraction;
            float fraction = output.fraction;
            b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
            float value = (*f)(record, point, output.normal, fraction);
            if (value == 0) stopped = true;
            if (value > 0) clip = value;
            return value;
        }
    };
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1;
    for (std::uint32_t left = layers & _occupied; left; left &= left - 1) {
        Callback callback{&_trees[std::size_t(std::countr_zero(left))].tree, &f, input.maxFraction};
        callback.tree->RayCast(&callback, input);
        if (callback.stopped) return;
        input.maxFraction = callback.clip; // a later layer only matters as near or nearer
    }
}

} // namespace Engine::PhysicsDetail
