#pragma once
// Plays the local scale of its target.

#include "modules/animation/base_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class ScaleAnimationItem : public BaseAnimationItem {
    KORVEND_COMPONENT(ScaleAnimationItem)
public:
    Engine::Vec3 from;
    Engine::Vec3 to{1, 1, 1};

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseAnimationItem::Describe(v);
        v("from", from)("to", to);
    }

    void ClearAnimation() override { ClearTarget(); }
    Engine::Tween Animate() override { return Play(from, to); }
    Engine::Tween AnimateReverse() override { return Play(to, from); }

private:
    Engine::Tween Play(Engine::Vec3 start, Engine::Vec3 end);
};

} // namespace Loomwork::Modules::AnimationSystem
