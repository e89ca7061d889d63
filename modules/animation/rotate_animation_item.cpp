#include "modules/animation/rotate_animation_item.h"

#include "engine/ui/ui_tweens.h"

namespace Loomwork::Modules::AnimationSystem {

Engine::Tween RotateAnimationItem::Play(Engine::Vec3 start, Engine::Vec3 end)
{
    return PlayTarget(start, end, [](Engine::RectTransform& rect, Engine::Vec3 end, float seconds) {
        return Engine::TweenRotation(rect, end, seconds);
    });
}

} // namespace Loomwork::Modules::AnimationSystem
