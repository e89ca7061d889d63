// The queries of Physics2D. The trees of the mask's layers hand back candidates by padded
// bounds: every candidate is tested exactly and ordered here.

#include "engine/physics/physics2d.h"

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace Engine {
namespace {

using PhysicsDetail::ColliderRecord;
using PhysicsDetail::World;

// Gives a point query's box some area and keeps shapes touching its edge among the candidates. It
// cannot add false hits, because the exact test still decides.
constexpr float PointPadding = 1e-4f;
constexpr float LongestRay = 1e6f; // an "infinite" ray stays finite for Box2D

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }

b2AABB AabbAround(Vec2 a, Vec2 b)
{
    b2AABB box;
    box.lowerBound = {std::min(a.x, b.x) - PointPadding, std::min(a.y, b.y) - PointPadding};
    box.upperBound = {std::max(a.x, b.x) + PointPadding, std::max(a.y, b.y) + PointPadding};
    return box;
}

// Calls `f(record)` for every candidate on the mask.
template <class F>
void ForEachCandidate(const World& world, const b2AABB& box, LayerMask mask, F&& f)
{
    world.Query(box, mask.bits, f);
}

bool Contains(const ColliderRecord& record, b2Vec2 point) { return record.shape.Get()->TestPoint(record.xf(), point); }

// Keeps the best candidate: the smallest key, then the lowest physics order.
struct Best {
    // The outcome does not depend on the order in which candidates arrive: with equal keys of 0.5,
    // order 3 replaces order 7, and order 7 never replaces order 3. Point queries offer key 0
    // throughout, so physics order alone decides there.
    const ColliderRecord* record = nullptr;
    float key = 0;
    void Offer(const ColliderRecord& candidate, float candidateKey)
    {
        if (!record || candidateKey < key || (candidateKey == key && candidate.order < record->order)) {
            record = &candidate;
            key = candidateKey;
        }
    }
};

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The colliders of `hits` in physics order, as every query that answers with several lists them.
std::vector<Collider2D*> InPhysicsOrder(std::vector<const ColliderRecord*>& hits)
{
    // Candidates arrive in no promised order; each collider has its own order number, so the sort
    // leaves no ties.
    std::sort(hits.begin(), hits.end(), [](auto* a, auto* b) { return a->order < b->order; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto* record : hits) out.push_back(record->collider);
    return out;
}

} // namespace

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask)
{
    if (!Finite(point)) return nullptr;
    // Sync comes before the search, so the records are tested where their transforms are now.
    _world->Sync();
    Best best;
    b2Vec2 p = B2(point);
    ForEachCandidate(*_world, AabbAround(point, point), mask, [&](const ColliderRecord& record) {
        if (Contains(record, p)) best.Offer(record, 0);
    });
    return best.record ? best.record->collider : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, LayerMask mask)
{
    if (!Finite(point)) return {};
    _world->Sync();
    std::vector<const ColliderRecord*> hits;
    b2Vec2 p = B2(point);
    ForEachCandidate(*_world, AabbAround(point, point), mask, [&](const ColliderRecord& record) {
        if (Contains(record, p)) hits.push_back(&record);
    });
    return InPhysicsOrder(hits);
}

std::vector<Collider2D*> Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angleDegrees, LayerMask mask)
{
    if (!Finite(centre) || !Finite(size) || !std::isfinite(angleDegrees)) return {};
    _world->Sync();
    // Comparing bits makes the match exact. 0.0 and -0.0 differ here, which costs only a fresh
    // search.
    const std::array<std::uint32_t, 6> asked{
        std::bit_cast<std::uint32_t>(centre.x),     std::bit_cast<std::uint32_t>(centre.y),
        std::bit_cast<std::uint32_t>(size.x),       std::bit_cast<std::uint32_t>(size.y),
        std::bit_cast<std::uint32_t>(angleDegrees), mask.bits};
    // The stored answer holds only while Placements() reads the same as when it was stored, so
    // this check has to follow Sync().
    if (_lastBox.valid && _lastBox.placements == _world->Placements() && _lastBox.bits == asked) return _lastBox.hits;
    Shape2D box;
    box.centre = centre;
    box.angle = angleDegrees * Deg2Rad;
    // The sign of a size is ignored: (2, -4) gives half extents (1, 2).
    box.halfSize = {std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    PhysicsDetail::Box2DShape shape = PhysicsDetail::MakeBox2DShape(box);
    b2Transform identity;
    // The asked box already carries its world centre and angle, so it is tested under the identity
    // transform while each record brings its own.
    identity.SetIdentity();
    b2AABB bounds;
    shape.polygon.ComputeAABB(&bounds, identity, 0);

    std::vector<const ColliderRecord*> hits;
    ForEachCandidate(*_world, bounds, mask, [&](const ColliderRecord& record) {
        if (b2TestOverlap(shape.Get(), 0, record.shape.Get(), 0, identity, record.xf())) hits.push_back(&record);
    });
    _lastBox.hits = InPhysicsOrder(hits);
    _lastBox.bits = asked;
    _lastBox.placements = _world->Placements();
    _lastBox.valid = true;
    return _lastBox.hits;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask)
{
    Vec2 dir = direction.Normalized();
    // A zero direction normalises to the zero vector and is turned away here. The negated
    // comparison rejects a NaN distance as well as a negative one.
    if (!Finite(origin) || !Finite(dir) || dir == Vec2{} || !(distance >= 0)) return {};
    distance = std::min(distance, LongestRay);
    _world->Sync();

    // A collider around the origin is hit at once; Box2D's ray tests skip shapes they start in.
    Best inside;
    b2Vec2 p1 = B2(origin);
    ForEachCandidate(*_world, AabbAround(origin, origin), mask, [&](const ColliderRecord& record) {
        if (Contains(record, p1)) inside.Offer(record, 0);
    });
    // The ray crossed no surface, so the reversed direction stands in for the normal.
    if (inside.record) return {inside.record->collider, origin, -dir, 0};
    // A zero-length segment would give the ray cast no direction.
    if (distance == 0) return {};

    Best best;
    b2Vec2 point, normal;
    Vec2 end = origin + dir * distance;
    _world->RayCast(p1, B2(end), mask.bits, [&](const ColliderRecord& record, b2Vec2 p, b2Vec2 n, float fraction) {
        // The point and normal must belong to the record that is kept, so they are copied only
        // when Offer accepted this one.
        const ColliderRecord* before = best.record;
        best.Offer(record, fraction);
        if (best.record != before) {
            point = p;
            normal = n;
        }
        return fraction; // clip: only as near or nearer can follow
    });
    if (!best.record) return {};
    // The key is a fraction of the segment, and dir has unit length: 0.25 along a ray of 8 units
    // is a distance of 2.
    return {best.record->collider, {point.x, point.y}, {normal.x, normal.y}, best.key * distance};
}

RaycastHit2D Physics2D::GetRayIntersection(const Ray& ray, float distance, LayerMask mask)
{
    Vec3 dir = ray.direction.Normalized();
    if (dir == Vec3{} || !std::isfinite(dir.x) || !std::isfinite(dir.y) || !std::isfinite(dir.z)) return {};
    // A ray this flat may never reach another plane, and dividing by its dir.z would give huge or
    // infinite distances.
    if (std::fabs(dir.z) < 1e-6f) return Raycast(ray.origin.XY(), dir.XY(), distance, mask);
    if (!(distance >= 0) || !std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
        !std::isfinite(ray.origin.z))
        return {};
    distance = std::min(distance, LongestRay);
    _world->Sync();

    Best best;
    Vec2 bestPoint;
    // The box spans the ray's whole xy path, so every point where it can cross a collider's plane
    // lies within. For a ray straight down the depth axis it shrinks to the padded point.
    Vec2 end = (ray.origin + dir * distance).XY();
    ForEachCandidate(*_world, AabbAround(ray.origin.XY(), end), mask, [&](const ColliderRecord& record) {
        // Distance along the ray to the collider's plane: from z = -10 with dir.z = 1, a depth of
        // 2 gives t = 12. A negative t lies behind the origin.
        float t = (record.depth - ray.origin.z) / dir.z;
        if (!(t >= 0 && t <= distance)) return;
        Vec2 p = (ray.origin + dir * t).XY();
        if (!Contains(record, B2(p))) return;
        const ColliderRecord* before = best.record;
        best.Offer(record, t);
        if (best.record != before) bestPoint = p;
    });
    if (!best.record) return {};
    // The normal stays zero, since the ray pierces the shape's plane and meets no edge; the key is
    // already a distance here.
    return {best.record->collider, bestPoint, {}, best.key};
}

} // namespace Engine
