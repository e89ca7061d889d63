/*
 * Keeps the enabled 3D colliders in a list sorted by physics order and answers sphere queries by
 * scanning it. Sorting on insertion lets OverlapSphere return its hits in order without sorting
 * them.
 */
#include "engine/physics/physics3d.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider3d.h"

#include <algorithm>

namespace Engine {

void Physics3D::Add(Collider3D& collider)
{
    if (collider._registered) return;
    // Assigned once and kept through Remove, so a returning collider regains its place: order 2
    // goes back between 1 and 3.
    if (collider._order == 0) collider._order = _nextOrder++;
    collider._registered = true;
    auto at = std::upper_bound(_colliders.begin(), _colliders.end(), collider._order,
                               [](std::uint64_t order, const Collider3D* c) { return order < c->_order; });
    _colliders.insert(at, &collider);
}

void Physics3D::Remove(Collider3D& collider)
{
    if (!collider._registered) return;
    collider._registered = false;
    std::erase(_colliders, &collider);
}

std::vector<Collider3D*> Physics3D::OverlapSphere(Vec3 centre, float radius, LayerMask mask) const
{
    std::vector<Collider3D*> out;
    // Also rejects NaN; a radius of 0 is allowed and tests a point.
    if (!(radius >= 0)) return out;
    for (Collider3D* c : _colliders)
        if (mask.Contains(c->gameObject().layer()) && c->OverlapsSphere(centre, radius)) out.push_back(c);
    return out;
}

bool Physics3D::CheckSphere(Vec3 centre, float radius, LayerMask mask) const
{
    if (!(radius >= 0)) return false;
    // Stops at the first hit and builds no list.
    return std::any_of(_colliders.begin(), _colliders.end(), [&](const Collider3D* c) {
        return mask.Contains(c->gameObject().layer()) && c->OverlapsSphere(centre, radius);
    });
}

} // namespace Engine
