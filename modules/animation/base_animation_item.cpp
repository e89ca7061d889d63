/*
 * Holds what the animation items share: playing on enable, the common tween settings, and finding
 * or clearing the target. Enabling goes through the virtual Animate, so the derived item decides
 * what is played. Its tween then gets delay, ease and unscaled time from Settle.
 */
#include "modules/animation/base_animation_item.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"

#include <string>

namespace Loomwork::Modules::AnimationSystem {

void BaseAnimationItem::OnEnable()
{
    if (playAtStart) Animate();
}

Engine::Tween BaseAnimationItem::Settle(Engine::Tween tween) const
{
    tween.SetDelay(delay).SetEase(ease).SetUpdate(true);
    return tween;
}

Engine::RectTransform* BaseAnimationItem::TargetOrComplain() const
{
    if (Engine::RectTransform* rect = target.Get()) return rect;
    Engine::Log::Error(std::string(TypeName()) + " '" + gameObject().Path() + "': target is not set; it plays nothing");
    return nullptr;
}

void BaseAnimationItem::ClearTarget()
{
    // A missing target is passed over without an error here, as there is nothing to stop.
    if (Engine::RectTransform* rect = target.Get()) Engine::KillTweensOf(rect->transform());
}

} // namespace Loomwork::Modules::AnimationSystem
