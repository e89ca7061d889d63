/*
 * Clears the target, starts the subclass's tween with an explicit start value and passes it to
 * Settle.
 */
#include "modules/animation/vector_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

Engine::Tween VectorAnimationItem::Play(Engine::Vec3 start, Engine::Vec3 end)
{
    ClearAnimation();
    Engine::RectTransform* rect = TargetOrComplain();
    // Without a target the caller receives an empty tween.
    if (!rect) return {};
    return Settle(TweenTowards(*rect, end, duration).From(start));
}

} // namespace Loomwork::Modules::AnimationSystem
