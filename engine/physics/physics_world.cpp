#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <string>

namespace Engine::PhysicsDetail {
namespace {

// Degenerate shapes (an object scaled to zero while it pops in) stay a tiny shape at their centre.
constexpr float MinExtent = 1e-4f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

// Fixtures have no density, so Box2D leaves a body massless and gravity would not act on it.
// Removing a fixture recomputes the mass, so this follows every removal on a moving body.
void GiveUnitMass(b2Body* body)
{
    b2MassData mass;
    mass.mass = 1;
    mass.center.SetZero();
    mass.I = 0;
    body->SetMassData(&mass);
}

template <class Record>
void SwapRemove(std::vector<std::unique_ptr<Record>>& list, Record* record)
{
    std::size_t i = record->index;
    if (i + 1 != list.size()) {
        std::swap(list[i], list.back());
        list[i]->index = i;
    }
    list.pop_back();
}

} // namespace

Box2DShape MakeBox2DShape(const Shape2D& shape)
{
    Box2DShape out;
    out.isCircle = shape.circle;
    if (shape.circle) {
        out.circle.m_p = B2(shape.centre);
        out.circle.m_radius = std::max(shape.radius, MinExtent);
    } else {
        out.polygon.SetAsBox(std::max(shape.halfSize.x, MinExtent), std::max(shape.halfSize.y, MinExtent),
                             B2(shape.centre), shape.angle);
        out.polygon.m_radius = 0;
    }
    return out;
}

World::World(Layers& layers) : _layers(layers), _world(b2Vec2(0, 0)), _filter(*this)
{
    _world.SetContactFilter(&_filter);
    _world.SetContinuousPhysics(false); // sensors get no continuous collision anyway
    RefreshLayerMatrix();
}

World::~World() = default;

// ---- records ----

ColliderRecord* World::Add(Collider2D& collider, std::uint64_t order)
{
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    record->order = order;
    record->index = _colliders.size();
    _changed.push_back(record.get());
    _colliders.push_back(std::move(record));
    return _colliders.back().get();
}

void World::Remove(ColliderRecord* record)
{
    if (record->changed) std::erase(_changed, record);
    Detach(*record);
    SwapRemove(_colliders, record);
}

void World::MarkChanged(ColliderRecord& record)
{
    if (record.changed) return;
    record.changed = true;
    _changed.push_back(&record);
}

BodyRecord* World::Add(Rigidbody2D& rigidbody)
{
    const Transform& transform = rigidbody.transform();
    if (_bodyByTransform.contains(&transform)) {
        std::string text = "More than one Rigidbody2D on '";
        text.append(rigidbody.gameObject().Path()).append("'; only the first moves it");
        Log::Warning(text);
        return nullptr;
    }
    Frame2D frame = FrameOf(transform);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = B2(frame.position);
    def.angle = frame.angle;
    def.linearVelocity = B2(rigidbody.velocity);
    def.gravityScale = rigidbody.isKinematic ? 0 : rigidbody.gravityScale;
    def.fixedRotation = true;
    def.allowSleep = false; // a sleeping body would drop a small velocity
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->body = _world.CreateBody(&def);
    GiveUnitMass(record->body);
    record->version = transform.version();
    record->velocity = rigidbody.velocity;
    record->index = _bodies.size();
    _bodyByTransform[&transform] = record.get();
    _bodies.push_back(std::move(record));
    _attachmentsChanged = true;
    return _bodies.back().get();
}

void World::Remove(BodyRecord* record)
{
    // Destroying the body takes its fixtures; their colliders find a new body at the next sync.
    for (auto& collider : _colliders)
        if (collider->attached == record) {
            collider->attached = nullptr;
            collider->fixture = nullptr;
        }
    _bodyByTransform.erase(&record->rigidbody->transform());
    _world.DestroyBody(record->body);
    _attachmentsChanged = true;
    SwapRemove(_bodies, record);
}

void World::Detach(ColliderRecord& record)
{
    if (record.ownBody) _world.DestroyBody(record.ownBody);
    else if (record.fixture && record.attached) {
        record.attached->body->DestroyFixture(record.fixture);
        GiveUnitMass(record.attached->body);
    }
    record.ownBody = nullptr;
    record.fixture = nullptr;
    record.attached = nullptr;
}

BodyRecord* World::FindBody(const Transform& transform) const
{
    if (_bodyByTransform.empty()) return nullptr;
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto it = _bodyByTransform.find(t); it != _bodyByTransform.end()) return it->second;
    return nullptr;
}

// ---- filtering ----

bool World::MayTouch(const ColliderRecord& a, const ColliderRecord& b) const
{
    if (!a.isTrigger && !b.isTrigger) return false;
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    return a.layer >= 0 && a.layer < 32 && b.layer >= 0 && b.layer < 32 && (_matrix[std::size_t(a.layer)] >> b.layer) & 1u;
}

void World::RefreshLayerMatrix()
{
    std::array<std::uint32_t, 32> matrix{};
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            if (_layers.Collide(a, b)) matrix[std::size_t(a)] |= 1u << b;
    if (matrix == _matrix) return;
    _matrix = matrix;
    for (auto& record : _colliders)
        if (record->fixture) record->fixture->Refilter();
}

// ---- sync ----

void World::Sync(bool contacts)
{
    // Records made since the last sync start at version 0, so they are carried over either way.
    std::uint64_t latest = Transform::LatestVersion();
    bool transformsChanged = latest != _syncedVersion;
    if (contacts) RefreshLayerMatrix();
    for (auto& body : _bodies) SyncBody(*body, transformsChanged);
    if (transformsChanged || _attachmentsChanged)
        for (auto& collider : _colliders) SyncCollider(*collider, transformsChanged);
    else
        for (ColliderRecord* collider : _changed) SyncCollider(*collider, false);
    for (ColliderRecord* collider : _changed) collider->changed = false;
    _changed.clear();
    _attachmentsChanged = false;
    _syncedVersion = latest;
}

void World::SyncBody(BodyRecord& record, bool transformsChanged)
{
    Rigidbody2D& rigidbody = *record.rigidbody;
    const Transform& transform = rigidbody.transform();
    if (std::uint64_t version = transformsChanged ? transform.version() : record.version; version != record.version) {
        Frame2D frame = FrameOf(transform);
        record.body->SetTransform(B2(frame.position), frame.angle);
        record.version = version;
    }
    if (rigidbody.velocity != record.velocity) {
        record.body->SetLinearVelocity(B2(rigidbody.velocity));
        record.velocity = rigidbody.velocity;
    }
    float gravityScale = rigidbody.isKinematic ? 0 : rigidbody.gravityScale;
    if (record.body->GetGravityScale() != gravityScale) record.body->SetGravityScale(gravityScale);
}

void World::SyncCollider(ColliderRecord& record, bool transformsChanged)
{
    Collider2D& collider = *record.collider;
    const Transform& transform = *record.transform;
    std::uint64_t version = transformsChanged || !record.fixture ? transform.version() : record.version;
    ShapeSpec2D local = collider.LocalShape();
    bool moved = version != record.version;
    if (!moved && !_attachmentsChanged && !record.changed && record.fixture && local == record.authored &&
        collider.isTrigger == record.isTrigger)
        return;

    BodyRecord* body = FindBody(transform);
    if (body != record.attached || (!record.fixture && !record.ownBody)) Detach(record);
    record.attached = body;

    Shape2D shape = ShapeInObjectFrame(local, transform);
    if (!body) {
        Frame2D frame = FrameOf(transform);
        if (!record.ownBody) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = B2(frame.position);
            def.angle = frame.angle;
            def.gravityScale = 0;
            def.awake = false; // moved only by its transform, never by the solver
            record.ownBody = _world.CreateBody(&def);
        } else if (moved) {
            record.ownBody->SetTransform(B2(frame.position), frame.angle);
        }
    } else if (&body->rigidbody->transform() != &transform) {
        shape = ToFrame(ToWorld(shape, FrameOf(transform)), FrameOf(body->rigidbody->transform()));
    }

    int layer = collider.gameObject().layer();
    bool filterChanged = layer != record.layer || collider.isTrigger != record.isTrigger;
    record.layer = layer;
    record.isTrigger = collider.isTrigger;
    record.authored = local;
    record.version = version;
    record.depth = transform.position().z;
    if (!record.fixture || !NearlyEqual(shape, record.local)) BuildFixture(record, shape);
    else if (filterChanged) record.fixture->Refilter();
}

void World::BuildFixture(ColliderRecord& record, const Shape2D& local)
{
    b2Body* body = record.body();
    if (record.fixture) {
        body->DestroyFixture(record.fixture);
        if (record.attached) GiveUnitMass(body);
    }
    Box2DShape shape = MakeBox2DShape(local);
    b2FixtureDef def;
    def.shape = shape.Get();
    def.isSensor = true;
    def.density = 0;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&record);
    record.fixture = body->CreateFixture(&def);
    record.local = local;
}

void World::WriteBack()
{
    for (auto& record : _bodies) {
        Rigidbody2D& rigidbody = *record->rigidbody;
        Transform& transform = rigidbody.transform();
        b2Vec2 p = record->body->GetPosition();
        Vec3 current = transform.position();
        if (p.x != current.x || p.y != current.y) transform.SetPosition({p.x, p.y, current.z});
        record->version = transform.version();
        b2Vec2 v = record->body->GetLinearVelocity();
        rigidbody.velocity = {v.x, v.y};
        record->velocity = rigidbody.velocity;
    }
}

} // namespace Engine::PhysicsDetail
