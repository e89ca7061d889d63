/*
 * Looks up the character's health once, then turns the per-frame ground test into a single landing
 * call.
 */
#include "gameplay/character.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics3d.h"

namespace Loomwork::Gameplay {

void Character::Awake()
{
    if (!health) health = gameObject().GetComponent<Health>();
}

void Character::Update()
{
    SetIsGrounded(runtime().Service<Engine::Physics3D>().CheckSphere(transform().position(), feetRadius, groundLayer));
}

void Character::SetIsGrounded(bool grounded)
{
    // The flag starts false, so a character created on the ground lands at its first `Update`.
    if (grounded == _isGrounded) return;
    if (grounded) Land();
    _isGrounded = grounded;
}

void Character::Land() { Engine::Log::Info("Land"); }

} // namespace Loomwork::Gameplay
