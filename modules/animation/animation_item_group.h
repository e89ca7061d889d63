#pragma once
// Plays a list of items as one: each item's tween joins one unscaled sequence, in list order both
// ways, so the k-th item starts after the delays of items 0 to k together.

#include "engine/core/component.h"
#include "modules/animation/base_animation_item.h"

#include <vector>

namespace Loomwork::Modules::AnimationSystem {

class AnimationItemGroup : public Engine::Component, public IAnimate {
    KORVEND_COMPONENT(AnimationItemGroup)
public:
    bool playAtStart = true; // play forward whenever the component is enabled
    std::vector<Engine::Ref<BaseAnimationItem>> items;

    void Describe(Engine::FieldVisitor& v) override { v("playAtStart", playAtStart)("items", items); }

    void OnEnable() override;

    Engine::Tween Animate() override;
    Engine::Tween AnimateReverse() override;
};

} // namespace Loomwork::Modules::AnimationSystem
