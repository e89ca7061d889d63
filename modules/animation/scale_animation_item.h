#pragma once
// Plays the local scale of its target.

#include "modules/animation/vector_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class ScaleAnimationItem : public VectorAnimationItem {
    KORVEND_COMPONENT(ScaleAnimationItem)
public:
    ScaleAnimationItem() { to = {1, 1, 1}; }

protected:
    Engine::Tween TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds) override;
};

} // namespace Loomwork::Modules::AnimationSystem
