/*
 * Hands the 2D and 3D collider types and the 2D body type to the given registry, with one
 * RegisterComponent call per type and no state kept here.
 */
#include "engine/physics/physics_types.h"

#include "engine/content/type_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collider3d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {

void RegisterPhysicsTypes(TypeRegistry& registry)
{
    registry.RegisterComponent<BoxCollider2D>();
    registry.RegisterComponent<CircleCollider2D>();
    registry.RegisterComponent<Rigidbody2D>();
    registry.RegisterComponent<SphereCollider>();
    registry.RegisterComponent<BoxCollider>();
}

} // namespace Engine
