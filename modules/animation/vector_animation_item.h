#pragma once
// The items that play a three-number property of their target (anchored position, rotation,
// scale) from `from` to `to`; each kind says only which tween it starts.

#include "modules/animation/base_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class VectorAnimationItem : public BaseAnimationItem {
public:
    Engine::Vec3 from;
    Engine::Vec3 to;

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseAnimationItem::Describe(v);
        v("from", from)("to", to);
    }

    void ClearAnimation() override { ClearTarget(); }
    Engine::Tween Animate() override { return Play(from, to); }
    Engine::Tween AnimateReverse() override { return Play(to, from); }

protected:
    // The tween of the property towards `end`; the item gives it its start, delay, ease and time.
    virtual Engine::Tween TweenTowards(Engine::RectTransform& rect, Engine::Vec3 end, float seconds) = 0;

private:
    Engine::Tween Play(Engine::Vec3 start, Engine::Vec3 end);
};

} // namespace Loomwork::Modules::AnimationSystem
