#pragma once
// Plays the world rotation of its target by Euler degrees, each angle turning the shorter way,
// so a whole turn shows as none.

#include "modules/animation/base_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class RotateAnimationItem : public BaseAnimationItem {
    KORVEND_COMPONENT(RotateAnimationItem)
public:
    Engine::Vec3 from; // Euler degrees
    Engine::Vec3 to;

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
