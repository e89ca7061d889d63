/*
 * Fades a CanvasGroup rather than the base's target. Awake keeps an authored group, else takes the
 * object's own, else adds one. Play then runs the alpha from start to end on that group.
 */
#include "modules/animation/fade_animation_item.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::AnimationSystem {

void FadeAnimationItem::Awake()
{
    if (canvasGroup) return;
    auto* group = gameObject().GetComponent<Engine::CanvasGroup>();
    canvasGroup = group ? group : gameObject().AddComponent<Engine::CanvasGroup>();
}

void FadeAnimationItem::ClearAnimation()
{
    if (Engine::CanvasGroup* group = canvasGroup.Get()) runtime().Service<Engine::Tweens>().KillTweensOf(group);
}

Engine::Tween FadeAnimationItem::Play(float start, float end)
{
    // Without this an earlier fade would run on, and two tweens would write the same alpha.
    ClearAnimation();
    // Awake gives every live item a group; one destroyed since plays nothing.
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return {};
    // From makes the fade begin at start, not at the alpha an interrupted one left behind.
    return Settle(Engine::TweenAlpha(*group, end, duration).From(start));
}

} // namespace Loomwork::Modules::AnimationSystem
