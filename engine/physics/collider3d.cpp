/*
 * Places 3D colliders in the world and tests them against a sphere. Enabling a collider registers
 * it with Physics3D and disabling takes it out; centre and size are worked out from the transform
 * at each call, so a moved object needs no notification.
 */
#include "engine/physics/collider3d.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics3d.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
} // namespace

void Collider3D::OnEnable() { runtime().Service<Physics3D>().Add(*this); }

void Collider3D::OnDisable()
{
    if (auto* physics = runtime().FindService<Physics3D>()) physics->Remove(*this);
}

Vec3 Collider3D::WorldCenter() const { return transform().TransformPoint(center); }

float SphereCollider::WorldRadius() const
{
    Vec3 s = Abs(transform().lossyScale());
    // The largest axis decides: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return std::fabs(radius) * std::max({s.x, s.y, s.z});
}

bool SphereCollider::OverlapsSphere(Vec3 centre, float r) const
{
    float reach = WorldRadius() + r;
    Vec3 d = WorldCenter() - centre;
    return d.Dot(d) <= reach * reach;
}

// Abs keeps a mirrored scale from giving negative extents, which would hand std::clamp a lower
// bound above its upper one.
Vec3 BoxCollider::WorldSize() const { return Abs(size.Scaled(transform().lossyScale())); }

bool BoxCollider::OverlapsSphere(Vec3 centre, float r) const
{
    Vec3 c = WorldCenter();
    Vec3 half = WorldSize() * 0.5f;
    // The nearest point of the box to the sphere's centre.
    Vec3 nearest{std::clamp(centre.x, c.x - half.x, c.x + half.x), std::clamp(centre.y, c.y - half.y, c.y + half.y),
                 std::clamp(centre.z, c.z - half.z, c.z + half.z)};
    // Zero when the sphere's centre is inside the box, so that always overlaps.
    Vec3 d = nearest - centre;
    return d.Dot(d) <= r * r;
}

} // namespace Engine
