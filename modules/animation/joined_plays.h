#pragma once
// Several animations played together: each one's tween joins one new sequence, in order, so the
// k-th starts after the delays of animations 0 to k together. The sequence keeps the tween
// library's default time mode (scaled) unless the caller sets another.

#include "engine/tween/tweens.h"
#include "modules/animation/animate.h"

namespace Loomwork::Modules::AnimationSystem {

enum class PlayDirection { Forward, Reverse };

// `animations` holds weak references to IAnimate implementers; emptied ones are passed over.
template <class Refs>
Engine::Sequence JoinPlays(Engine::Tweens& tweens, const Refs& animations, PlayDirection direction)
{
    Engine::Sequence sequence = tweens.CreateSequence();
    for (const auto& animation : animations) {
        IAnimate* animate = animation.Get();
        if (!animate) continue;
        sequence.Join(direction == PlayDirection::Forward ? animate->Animate() : animate->AnimateReverse());
    }
    return sequence;
}

} // namespace Loomwork::Modules::AnimationSystem
