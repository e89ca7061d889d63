#pragma once
// Copies of object subtrees: names, tags, layers, active flags, transforms and components (their
// enabled flags and every described field). References to objects and components inside the
// copied subtree point to the copies; references to anything outside are kept. The copy's
// components awake together, in execution order, once the whole copy is made. Copying a template
// root makes a live copy. Components must be registered in the runtime's TypeRegistry.

#include "engine/math/vec.h"

namespace Engine {

class GameObject;
class Transform;

// A copy under `parent` (a root of the active scene when null), at the original's local place.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
// A copy placed at a world position and rotation.
GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);

} // namespace Engine
