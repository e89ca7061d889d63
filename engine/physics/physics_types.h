#pragma once
// Makes the physics components loadable from content files.

namespace Engine {

class TypeRegistry;

// BoxCollider2D, CircleCollider2D, Rigidbody2D, SphereCollider, BoxCollider.
void RegisterPhysicsTypes(TypeRegistry& registry);

} // namespace Engine
