/*
 * Adds each sway to a stored rest position rather than to the current one, so offsets do not pile
 * up.
 */
#include "modules/animation/move_animation_loop.h"

#include "engine/core/transform.h"

namespace Loomwork::Modules::AnimationSystem {

void MoveAnimationLoop::OnEnable()
{
    // Taken before the base class's OnEnable, which therefore starts with the new centre in place.
    _startPos = transform().localPosition();
    AnimationLoop::OnEnable();
}

void MoveAnimationLoop::Apply(Engine::Vec3 sway) { transform().SetLocalPosition(_startPos + sway); }

} // namespace Loomwork::Modules::AnimationSystem
