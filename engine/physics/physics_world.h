#pragma once
// Internal to the physics module: the Box2D world behind Physics2D, one record per enabled body
// and collider, and the sync that carries transforms into Box2D and bodies back out.
//
// Every Box2D body is dynamic and every fixture a sensor: Box2D keeps candidate pairs only when
// one side is dynamic, and we want pairs between any two colliders (an enemy moved by its
// parent's transform reaching a static trigger). A collider with a Rigidbody2D puts its fixture on
// that body; any other collider gets a body of its own, placed from its transform and left asleep,
// so the solver never moves it.

#include "engine/core/field.h"
#include "engine/physics/shape2d.h"

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {
class Collider2D;
class Layers;
class Rigidbody2D;
class Transform;
} // namespace Engine

namespace Engine::PhysicsDetail {

struct BodyRecord {
    Rigidbody2D* rigidbody = nullptr;
    b2Body* body = nullptr;
    std::size_t index = 0;     // in World::_bodies
    std::uint64_t version = 0; // transform version last carried into or out of the body
    Vec2 velocity;             // velocity last given to or read from the body
};

struct ColliderRecord {
    Collider2D* collider = nullptr;
    const Transform* transform = nullptr; // the collider's, kept at hand for the sync scan
    std::uint64_t order = 0;
    std::size_t index = 0; // in World::_colliders
    BodyRecord* attached = nullptr;
    b2Body* ownBody = nullptr; // when not attached
    b2Fixture* fixture = nullptr;
    std::uint64_t version = 0;
    ShapeSpec2D authored; // the shape as the collider describes it
    Shape2D local; // the fixture's shape in its body's frame
    int layer = 0;
    bool isTrigger = false;
    float depth = 0; // world z of the object, for rays across the depth axis
    bool changed = true; // in World::_changed: its fields are read at the next sync
    b2Body* body() const { return attached ? attached->body : ownBody; }
};

class World {
public:
    explicit World(Layers& layers);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    b2World& box2d() { return _world; }

    ColliderRecord* Add(Collider2D& collider, std::uint64_t order);
    void Remove(ColliderRecord* record);
    void MarkChanged(ColliderRecord& record);
    // Null when the object already has an enabled body (the second one is ignored).
    BodyRecord* Add(Rigidbody2D& rigidbody);
    void Remove(BodyRecord* record);

    // Carries changed transforms, authored shapes and layers into Box2D; with `contacts`, also the
    // layer matrix, which only contacts read. While no transform anywhere has changed since the
    // last sync, no transform is looked at and only colliders marked changed are read.
    void Sync(bool contacts = false);
    // Writes the positions and velocities of bodies back after a step.
    void WriteBack();

    // Whether two colliders may report a contact: one is a trigger, their layers collide, and they
    // sit on different objects.
    bool MayTouch(const ColliderRecord& a, const ColliderRecord& b) const;
    static ColliderRecord* RecordOf(b2Fixture* fixture)
    {
        return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
    }
    std::size_t ColliderCount() const { return _colliders.size(); }

private:
    class Filter : public b2ContactFilter {
    public:
        explicit Filter(const World& world) : _owner(world) {}
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return _owner.MayTouch(*RecordOf(a), *RecordOf(b)); }

    private:
        const World& _owner;
    };

    void RefreshLayerMatrix();
    void SyncBody(BodyRecord& record, bool transformsChanged);
    void SyncCollider(ColliderRecord& record, bool transformsChanged);
    BodyRecord* FindBody(const Transform& transform) const;
    void BuildFixture(ColliderRecord& record, const Shape2D& local);
    void Detach(ColliderRecord& record);

    Layers& _layers;
    b2World _world;
    Filter _filter;
    std::array<std::uint32_t, 32> _matrix{};
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;
    std::vector<ColliderRecord*> _changed; // new or marked since the last sync
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::unordered_map<const Transform*, BodyRecord*> _bodyByTransform;
    bool _attachmentsChanged = false;
    std::uint64_t _syncedVersion = 0; // Transform::LatestVersion() at the last sync
};

// The Box2D shape of a placed shape (boxes without Box2D's polygon skin, so touching is exact).
struct Box2DShape {
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* Get() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
    bool isCircle = false;
};
Box2DShape MakeBox2DShape(const Shape2D& shape);

} // namespace Engine::PhysicsDetail
