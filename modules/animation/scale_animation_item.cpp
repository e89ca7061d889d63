/*
 * Supplies the scale tween to VectorAnimationItem::Play, which passes `to` as the end, or `from`
 * when reversed.
 */
#include "modules/animation/scale_animation_item.h"

#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::AnimationSystem {

Engine::Tween ScaleAnimationItem::TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds)
{
    return Engine::TweenScale(rect, end, seconds);
}

} // namespace Loomwork::Modules::AnimationSystem
