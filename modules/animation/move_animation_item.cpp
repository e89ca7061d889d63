/*
 * Supplies the anchored-position tween to VectorAnimationItem::Play, which adds the start value
 * and passes the result to Settle.
 */
#include "modules/animation/move_animation_item.h"

#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::AnimationSystem {

Engine::Tween MoveAnimationItem::TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds)
{
    return Engine::TweenAnchorPos3D(rect, end, seconds);
}

} // namespace Loomwork::Modules::AnimationSystem
