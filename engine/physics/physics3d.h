#pragma once
// The small 3D physics: `runtime.Service<Physics3D>()` answers sphere overlaps against the enabled
// 3D colliders of active objects, by layer mask. No bodies, no contacts; a linear scan, sized for
// a ground probe among a handful of colliders.

#include "engine/core/field.h"
#include "engine/math/vec.h"

#include <cstdint>
#include <vector>

namespace Engine {

class Collider3D;
class Runtime;

class Physics3D {
public:
    explicit Physics3D(Runtime&) {}

    // Every collider overlapping the sphere, in the order they first took part in physics.
    std::vector<Collider3D*> OverlapSphere(Vec3 centre, float radius, LayerMask mask = LayerMask::Everything()) const;
    // Whether any collider overlaps the sphere.
    bool CheckSphere(Vec3 centre, float radius, LayerMask mask = LayerMask::Everything()) const;
    std::size_t ColliderCount() const { return _colliders.size(); }

private:
    friend class Collider3D;
    void Add(Collider3D& collider);
    void Remove(Collider3D& collider);

    std::vector<Collider3D*> _colliders; // kept in physics order
    std::uint64_t _nextOrder = 1;
};

} // namespace Engine
