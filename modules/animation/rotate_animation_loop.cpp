/*
 * Multiplies each sway onto the right of the rotation stored in Awake, so successive sways replace
 * one another instead of accumulating.
 */
#include "modules/animation/rotate_animation_loop.h"

#include "engine/core/transform.h"

namespace Loomwork::Modules::AnimationSystem {

void RotateAnimationLoop::Awake() { _startRot = transform().rotation(); }

void RotateAnimationLoop::Apply(Engine::Vec3 sway) { transform().SetRotation(_startRot * Engine::Quat::Euler(sway)); }

} // namespace Loomwork::Modules::AnimationSystem
