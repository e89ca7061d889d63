/*
 * Supplies the rotation tween to VectorAnimationItem::Play; `end` holds Euler degrees and
 * `seconds` the item's duration.
 */
#include "modules/animation/rotate_animation_item.h"

#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::AnimationSystem {

Engine::Tween RotateAnimationItem::TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds)
{
    return Engine::TweenRotation(rect, end, seconds);
}

} // namespace Loomwork::Modules::AnimationSystem
