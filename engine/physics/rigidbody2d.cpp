/*
 * Adds the body to Physics2D on enable and removes it on disable, if that service is still found.
 */
#include "engine/physics/rigidbody2d.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics2d.h"

namespace Engine {

void Rigidbody2D::OnEnable() { runtime().Service<Physics2D>().Add(*this); }

void Rigidbody2D::OnDisable()
{
    if (auto* physics = runtime().FindService<Physics2D>()) physics->Remove(*this);
}

} // namespace Engine
