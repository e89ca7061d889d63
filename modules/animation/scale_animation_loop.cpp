/*
 * Adds each sway to the scale stored in Awake and chooses which frame time the loop is given.
 */
#include "modules/animation/scale_animation_loop.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"

namespace Loomwork::Modules::AnimationSystem {

void ScaleAnimationLoop::Awake() { _startScale = transform().localScale(); }

float ScaleAnimationLoop::FrameSeconds() const
{
    // Unscaled time still advances at a time scale of 0; otherwise the base class decides.
    return timeIndependent ? runtime().time().unscaledDeltaTime : AnimationLoop::FrameSeconds();
}

void ScaleAnimationLoop::Apply(Engine::Vec3 sway) { transform().SetLocalScale(_startScale + sway); }

} // namespace Loomwork::Modules::AnimationSystem
