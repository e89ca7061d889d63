#pragma once
// Plays the world rotation of its target by Euler degrees, each angle turning the shorter way,
// so a whole turn shows as none.

#include "modules/animation/vector_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class RotateAnimationItem : public VectorAnimationItem {
    KORVEND_COMPONENT(RotateAnimationItem)
public:
protected:
    Engine::Tween TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds) override;
};

} // namespace Loomwork::Modules::AnimationSystem
