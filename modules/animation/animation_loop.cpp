/*
 * Runs the timer and hands one sine to Apply for all three axes, so they swing in step and differ
 * only in magnitude.
 */
#include "modules/animation/animation_loop.h"

#include "engine/core/runtime.h"

#include <cmath>

namespace Loomwork::Modules::AnimationSystem {

void AnimationLoop::OnEnable()
{
    // A timer of 0 starts the sway at sin(0) = 0, its middle.
    if (resetOnEnable) _timer = 0;
}

float AnimationLoop::FrameSeconds() const { return runtime().time().deltaTime; }

void AnimationLoop::Update()
{
    _timer += FrameSeconds();
    float s = std::sin(_timer * speed);
    Apply({magnitudeX * s, magnitudeY * s, magnitudeZ * s});
}

} // namespace Loomwork::Modules::AnimationSystem
