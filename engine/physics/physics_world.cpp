/*
 * Simulates 2D bodies and finds overlapping trigger pairs, working on records that mirror the
 * components. Sync pulls transforms and authored fields into the records and their layer trees,
 * Integrate moves the bodies, and WriteBack hands positions and velocities back to the objects.
 * FindTouchingPairs reads only records and trees, so it answers for wherever the last Sync or
 * Integrate left them. Place and Unplace are the two ways into and out of a tree, and they keep
 * the proxies, member lists, trigger counts and occupied-layer bits in agreement.
 */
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
// Box2D's overlap test counts shapes this close as touching; bounds further apart cannot touch.
constexpr float OverlapSlack = 1e-5f;

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

// Removes in constant time by moving the last element into the hole, so list order is not kept:
// removing index 1 of 4 puts element 3 at index 1. The pop destroys the record, so callers must
// drop other pointers to it first.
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

// Works on the records' tight bounds, while the dynamic tree answers with fattened ones, so it
// turns away near misses before the costlier shape test.
bool BoundsMeet(const b2AABB& a, const b2AABB& b)
{
    return a.lowerBound.x - OverlapSlack <= b.upperBound.x && b.lowerBound.x - OverlapSlack <= a.upperBound.x &&
           a.lowerBound.y - OverlapSlack <= b.upperBound.y && b.lowerBound.y - OverlapSlack <= a.upperBound.y;
}

// The exact test, with the sides in the order Box2D's contacts put them: a box before a circle.
bool ShapesOverlap(const ColliderRecord& a, const ColliderRecord& b)
{
    const ColliderRecord* first = &a;
    const ColliderRecord* second = &b;
    // Of two different kinds the circle goes second; of the same kind the lower order goes first.
    // With orders 7 and 3 the sides swap, so the answer does not depend on which side asked.
    if (a.shape.isCircle != b.shape.isCircle ? a.shape.isCircle : b.order < a.order) std::swap(first, second);
    return b2TestOverlap(first->shape.Get(), 0, second->shape.Get(), 0, first->xf(), second->xf());
}

} // namespace

b2AABB Box2DShape::Bounds(const b2Transform& xf) const
{
    b2AABB box;
    if (isCircle) {
        b2Vec2 p = xf.p + b2Mul(xf.q, circle.m_p);
        box.lowerBound.Set(p.x - circle.m_radius, p.y - circle.m_radius);
        box.upperBound.Set(p.x + circle.m_radius, p.y + circle.m_radius);
    } else {
        // ComputeAABB widens the box by the polygon's radius, which MakeBox2DShape has set to
        // zero, so these bounds are tight.
        polygon.ComputeAABB(&box, xf, 0);
    }
    return box;
}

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

// Fills the matrix at once, because a plain Sync does not refresh it and pair tests may run before
// the first step's sync.
World::World(Layers& layers) : _layers(layers) { RefreshLayerMatrix(); }

World::~World() = default;

// ---- records ----

ColliderRecord* World::Add(Collider2D& collider, std::uint64_t order)
{
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->transform = &collider.transform();
    record->order = order;
    record->index = _colliders.size();
    // Listed directly: `changed` starts out true, so MarkChanged would return without adding it.
    // The record has no tree proxy until the next sync places it.
    _changed.push_back(record.get());
    _colliders.push_back(std::move(record));
    return _colliders.back().get();
}

void World::Remove(ColliderRecord* record)
{
    // A pointer left in _changed would dangle at the next sync. The record is freed last, after
    // its body and its tree have let go of it.
    if (record->changed) std::erase(_changed, record);
    Detach(*record);
    SwapRemove(_colliders, record);
}

void World::MarkChanged(ColliderRecord& record)
{
    // The flag keeps a record from being listed twice, however often its fields change between
    // syncs.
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
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rigidbody;
    record->transform = &rigidbody.transform();
    record->xf.Set(B2(frame.position), frame.angle);
    record->centre = b2Mul(record->xf, b2Vec2(0, 0));
    record->angle = frame.angle;
    record->linearVelocity = B2(rigidbody.velocity);
    record->gravityScale = rigidbody.isKinematic ? 0 : rigidbody.gravityScale;
    // The frame was just read at this version, so the next sync leaves the body alone unless its
    // transform changes again.
    record->version = transform.version();
    record->velocity = rigidbody.velocity;
    record->index = _bodies.size();
    _bodyByTransform[&transform] = record.get();
    _bodies.push_back(std::move(record));
    return _bodies.back().get();
}

void World::Remove(BodyRecord* record)
{
    // Its colliders find a new body, or a frame of their own, at the next sync.
    for (ColliderRecord* collider : record->colliders) {
        // Detach is not used here, as it would erase from the very list this loop walks.
        Unplace(*collider);
        collider->attached = nullptr;
        MarkChanged(*collider);
    }
    // The map entry goes while the record still exists, since SwapRemove frees it.
    _bodyByTransform.erase(record->transform);
    SwapRemove(_bodies, record);
}

void World::Detach(ColliderRecord& record)
{
    if (record.attached) std::erase(record.attached->colliders, &record);
    Unplace(record);
    record.attached = nullptr;
}

// Climbs from the object itself towards the root, so the nearest body wins: a collider two levels
// below a body joins it unless an object between them has its own.
BodyRecord* World::FindBody(const Transform& transform) const
{
    if (_bodyByTransform.empty()) return nullptr;
    for (const Transform* t = &transform; t; t = t->parent())
        if (auto it = _bodyByTransform.find(t); it != _bodyByTransform.end()) return it->second;
    return nullptr;
}

// ---- the trees ----

void World::Place(ColliderRecord& record, b2Vec2 moved)
{
    ++_placements;
    record.aabb = record.shape.Bounds(record.xf());
    // The mask keeps the array index in range: layer 33 lands in tree 1 and layer -1 in tree 31.
    // MayTouch checks the unmasked layer, so such colliders still form no pairs.
    int layer = record.layer & 31;
    // A proxy id means something only in the tree that made it, so a record changing layers leaves
    // the old tree before it enters the new one.
    if (record.proxy >= 0 && record.treeLayer != layer) Unplace(record);
    Layer& tree = _trees[std::size_t(layer)];
    if (record.proxy < 0) {
        record.proxy = tree.tree.CreateProxy(record.aabb, &record);
        record.treeLayer = layer;
        record.slot = tree.members.size();
        tree.members.push_back(&record);
        _occupied |= 1u << layer;
        tree.triggers += record.isTrigger;
    } else {
        // The tree keeps fattened bounds stretched along `moved`, so small moves in the same
        // direction often need no reinsertion.
        tree.tree.MoveProxy(record.proxy, record.aabb, moved);
    }
    record.placed = true;
}

void World::Unplace(ColliderRecord& record)
{
    record.placed = false;
    if (record.proxy < 0) return;
    ++_placements;
    Layer& tree = _trees[std::size_t(record.treeLayer)];
    tree.tree.DestroyProxy(record.proxy);
    // Takes off what was counted on entry, so isTrigger must not change on a placed record without
    // the tree's count being adjusted too.
    tree.triggers -= record.isTrigger;
    // The last member fills the hole and learns its new slot, as in SwapRemove.
    if (record.slot + 1 != tree.members.size()) {
        tree.members[record.slot] = tree.members.back();
        tree.members[record.slot]->slot = record.slot;
    }
    tree.members.pop_back();
    if (tree.members.empty()) _occupied &= ~(1u << record.treeLayer);
    record.proxy = -1;
}

void World::PlaceColliders(BodyRecord& body, b2Vec2 moved)
{
    for (ColliderRecord* collider : body.colliders) Place(*collider, moved);
}

// ---- filtering ----

bool World::MayTouch(const ColliderRecord& a, const ColliderRecord& b) const
{
    if (!a.isTrigger && !b.isTrigger) return false;
    if (&a.collider->gameObject() == &b.collider->gameObject()) return false;
    // The range checks come before the shift, because shifting a 32-bit value by 32 or more, or by
    // a negative amount, is undefined.
    return a.layer >= 0 && a.layer < 32 && b.layer >= 0 && b.layer < 32 &&
           (_matrix[std::size_t(a.layer)] >> b.layer) & 1u;
}

// Caches the layer rules as bits: bit b of row a is set when layers a and b collide. Changed rules
// are seen from the next sync made for a step.
void World::RefreshLayerMatrix()
{
    for (int a = 0; a < 32; ++a) {
        std::uint32_t row = 0;
        for (int b = 0; b < 32; ++b)
            if (_layers.Collide(a, b)) row |= 1u << b;
        _matrix[std::size_t(a)] = row;
    }
}

void World::FindTouchingPairs(std::vector<std::pair<const ColliderRecord*, const ColliderRecord*>>& out) const
{
    // `x` asks the tree of the other side; `y` is what its bounds meet there.
    const ColliderRecord* x = nullptr;
    // The callback refers to `x` and `sameLayer` rather than copying them, so setting `x` for each
    // member is enough to reuse it.
    bool sameLayer = false;
    struct Callback {
        const World& world;
        const b2DynamicTree* tree;
        const ColliderRecord* const& x;
        const bool& sameLayer;
        std::vector<std::pair<const ColliderRecord*, const ColliderRecord*>>& out;
        bool QueryCallback(int proxy)
        {
            const auto* y = static_cast<const ColliderRecord*>(tree->GetUserData(proxy));
            // Returning true means "go on with the query", also for rejected candidates; the
            // search never ends early.
            if (y == x || (!x->isTrigger && !y->isTrigger)) return true;
            // Within a layer each trigger asks, so a pair of triggers is met twice: keep one.
            if (sameLayer && y->isTrigger && y->order < x->order) return true;
            if (x->attached && x->attached == y->attached) return true; // one body: never a pair
            // The tests run from cheap to costly, so Box2D's exact test sees only pairs that
            // passed everything else.
            if (!BoundsMeet(x->aabb, y->aabb) || !world.MayTouch(*x, *y) || !ShapesOverlap(*x, *y)) return true;
            out.emplace_back(x, y);
            return true;
        }
    };
    for (int a = 0; a < 32; ++a) {
        const Layer& first = _trees[std::size_t(a)];
        if (first.members.empty()) continue;
        // Starting at `a` visits each pair of layers once: layers 2 and 5 are handled at a = 2 and
        // not again at a = 5.
        for (int b = a; b < 32; ++b) {
            const Layer& second = _trees[std::size_t(b)];
            if (second.members.empty() || !((_matrix[std::size_t(a)] >> b) & 1u)) continue;
            sameLayer = a == b;
            if (first.triggers == 0 && second.triggers == 0) continue;
            // The smaller side asks the larger one's tree: a few enemies look among many shots.
            const Layer& asking = sameLayer || first.members.size() <= second.members.size() ? first : second;
            const Layer& asked = &asking == &first ? second : first;
            Callback callback{*this, &asked.tree, x, sameLayer, out};
            for (const ColliderRecord* member : asking.members) {
                // Within one layer a solid need not ask, since any trigger it touches asks for
                // both. Across layers a solid asks only when the other tree holds a trigger to
                // find.
                if (!member->isTrigger && (sameLayer || asked.triggers == 0)) continue;
                x = member;
                asked.tree.Query(&callback, member->aabb);
            }
        }
    }
}

// ---- sync ----

void World::Sync(bool forStep)
{
    // Records made since the last sync start at version 0, so they are carried over either way.
    std::uint64_t latest = Transform::LatestVersion();
    bool transformsChanged = latest != _syncedVersion;
    if (forStep) RefreshLayerMatrix();
    // A query between steps needs only where bodies are; a cannon volley asks many in one frame.
    if (forStep || transformsChanged)
        for (auto& body : _bodies) SyncBody(*body, transformsChanged, forStep);
    if (transformsChanged)
        for (auto& collider : _colliders) SyncCollider(*collider, true);
    else
        for (ColliderRecord* collider : _changed) SyncCollider(*collider, false);
    // The flags are cleared only after the loops, as SyncCollider reads them to decide whether a
    // record needs work.
    for (ColliderRecord* collider : _changed) collider->changed = false;
    _changed.clear();
    _syncedVersion = latest;
}

void World::SyncBody(BodyRecord& record, bool transformsChanged, bool motion)
{
    Rigidbody2D& rigidbody = *record.rigidbody;
    const Transform& transform = *record.transform;
    // When no transform has changed, the record's own version stands in, so the comparison fails
    // without touching the transform.
    if (std::uint64_t version = transformsChanged ? transform.version() : record.version; version != record.version) {
        // As b2Body::SetTransform.
        Frame2D frame = FrameOf(transform);
        record.xf.Set(B2(frame.position), frame.angle);
        record.centre = b2Mul(record.xf, b2Vec2(0, 0));
        record.angle = frame.angle;
        record.version = version;
        // A jump to a new place is no motion to predict, so the trees get zero displacement.
        PlaceColliders(record, {0, 0});
    }
    if (!motion) return;
    // Compares with the value last exchanged, so only a velocity set from outside since then
    // replaces the simulated one.
    if (rigidbody.velocity != record.velocity) {
        record.linearVelocity = B2(rigidbody.velocity);
        record.velocity = rigidbody.velocity;
    }
    record.gravityScale = rigidbody.isKinematic ? 0 : rigidbody.gravityScale;
}

void World::SyncCollider(ColliderRecord& record, bool transformsChanged)
{
    Collider2D& collider = *record.collider;
    const Transform& transform = *record.transform;
    std::uint64_t version = record.version;
    if (record.attached && record.attached->transform == &transform)
        version = record.attached->version; // synced just now
    else if (transformsChanged || !record.placed) version = transform.version();
    ShapeDef2D local = collider.LocalShape();
    bool moved = version != record.version;
    // The layer is not compared here, so a new layer alone is picked up only when the record has
    // been marked changed.
    if (!moved && !record.changed && record.placed && local == record.authored &&
        collider.isTrigger == record.isTrigger)
        return;

    BodyRecord* body = FindBody(transform);
    // Also taken when the record was never placed. Detach clears the old body's list and tree
    // entry first, so a collider is never listed under two bodies.
    if (body != record.attached || !record.placed) {
        Detach(record);
        record.attached = body;
        if (body) body->colliders.push_back(&record);
        moved = true; // a frame of its own starts where the object is
    }

    Shape2D shape = ShapeInObjectFrame(local, transform);
    if (!body) {
        if (moved) {
            Frame2D frame = FrameOf(transform);
            record.ownXf.Set(B2(frame.position), frame.angle);
        }
    } else if (body->transform != &transform) {
        // Goes through world space: with the object at (5, 0), its body at (3, 0) and no rotation,
        // a centre of (0, 0) becomes (5, 0) and then (2, 0) in the body's frame.
        shape = ToFrame(ToWorld(shape, FrameOf(transform)), FrameOf(*body->transform));
    }

    int layer = collider.gameObject().layer();
    if (record.proxy >= 0 && record.isTrigger != collider.isTrigger) {
        Layer& tree = _trees[std::size_t(record.treeLayer)];
        // Corrects the count while the proxy stays in its tree: a trigger turned solid adds 0 - 1.
        // A later Unplace then subtracts the new value and the sum still fits.
        tree.triggers += int(collider.isTrigger) - int(record.isTrigger);
    }
    bool rebuilt = !record.placed || !NearlyEqual(shape, record.local);
    record.layer = layer;
    record.isTrigger = collider.isTrigger;
    record.authored = local;
    record.version = version;
    record.depth = transform.position().z;
    // `local` is stored only with a rebuilt shape, so slow drift is measured against the shape in
    // use and cannot slip by in steps below the tolerance.
    if (rebuilt) {
        record.shape = MakeBox2DShape(shape);
        record.local = shape;
    }
    // Comes last, since Place reads the layer, trigger flag, shape and frame set above.
    Place(record);
}

// ---- the step ----

void World::Integrate(float dt)
{
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(dt > 0)) return;
    const float h = dt;
    const b2Vec2 gravity = B2(_gravity);
    for (auto& body : _bodies) {
        // b2Island::Solve for one dynamic body of unit mass, no damping, no force and no contact.
        const float mass = 1, invMass = 1, damping = 0;
        b2Vec2 c = body->centre;
        b2Vec2 v = body->linearVelocity;
        // Velocity changes before position does, so the new velocity already moves the body: from
        // rest with gravity -10, scale 1 and dt 0.02, v becomes -0.2 and the body moves by -0.004.
        v += h * invMass * (body->gravityScale * mass * gravity + b2Vec2(0, 0));
        v *= 1.0f / (1.0f + h * damping);
        b2Vec2 translation = h * v;
        if (b2Dot(translation, translation) > b2_maxTranslationSquared) {
            // Shortens the step to b2_maxTranslation and keeps the lower velocity: with a limit of
            // 2, a translation of 4 halves `v`, and WriteBack passes that on.
            float ratio = b2_maxTranslation / translation.Length();
            v *= ratio;
        }
        c += h * v;
        b2Vec2 moved = c - body->centre;
        body->centre = c;
        body->linearVelocity = v;
        // A fixed rotation: the angle, and so the rotation of the transform, stays.
        body->xf.p = c - b2Mul(body->xf.q, b2Vec2(0, 0));
        PlaceColliders(*body, moved);
    }
}

void World::WriteBack()
{
    for (auto& record : _bodies) {
        Rigidbody2D& rigidbody = *record->rigidbody;
        Transform& transform = *record->transform;
        b2Vec2 p = record->xf.p;
        Vec3 current = transform.position();
        // A body that did not move leaves its transform unwritten.
        if (p.x != current.x || p.y != current.y) {
            // The sync before the step left the body at its transform's version.
            std::uint64_t before = record->version;
            // The simulation is flat, so the object's own depth is handed back unchanged.
            transform.SetPosition({p.x, p.y, current.z});
            record->version = transform.version();
            // A collider on the body's own object was carried in then and has only moved with the
            // body since: the write is no change to it.
            for (ColliderRecord* collider : record->colliders)
                if (collider->transform == &transform && collider->version == before)
                    collider->version = record->version;
        }
        b2Vec2 v = record->linearVelocity;
        rigidbody.velocity = {v.x, v.y};
        // Both copies now agree, so the next sync does not take this write for a velocity set by
        // the game.
        record->velocity = rigidbody.velocity;
    }
}

} // namespace Engine::PhysicsDetail
