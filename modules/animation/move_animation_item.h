#pragma once
// Plays the anchored position of its target: x and y from the anchors, z the local depth.

#include "modules/animation/vector_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class MoveAnimationItem : public VectorAnimationItem {
    KORVEND_COMPONENT(MoveAnimationItem)
public:
protected:
    Engine::Tween TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds) override;
};

} // namespace Loomwork::Modules::AnimationSystem
