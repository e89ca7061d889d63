/*
 * Both directions hand the same items to JoinPlays and differ only in the PlayDirection;
 * SetUpdate(true) then puts the joined sequence on unscaled time, so a paused game does not hold
 * it up.
 */
#include "modules/animation/animation_item_group.h"

#include "engine/core/runtime.h"
#include "modules/animation/joined_plays.h"

namespace Loomwork::Modules::AnimationSystem {

void AnimationItemGroup::OnEnable()
{
    if (playAtStart) Animate();
}

Engine::Tween AnimationItemGroup::Animate()
{
    return JoinPlays(runtime().Service<Engine::Tweens>(), items, PlayDirection::Forward).SetUpdate(true);
}

Engine::Tween AnimationItemGroup::AnimateReverse()
{
    return JoinPlays(runtime().Service<Engine::Tweens>(), items, PlayDirection::Reverse).SetUpdate(true);
}

} // namespace Loomwork::Modules::AnimationSystem
