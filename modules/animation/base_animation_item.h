#pragma once
// One property of one UI object played between two authored values, always on unscaled time, so
// menus and popups animate while the game is paused.

#include "engine/core/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "modules/animation/animate.h"

namespace Loomwork::Modules::AnimationSystem {

class BaseAnimationItem : public Engine::Component, public IAnimate {
public:
    Engine::Ref<Engine::RectTransform> target; // not used by the fade item
    float duration = 0.5f;
    float delay = 0;
    Engine::Ease ease = Engine::Ease::InOutSine;
    bool playAtStart = true; // play forward whenever the component is enabled

    void Describe(Engine::FieldVisitor& v) override
    {
        v("target", target)("duration", duration)("delay", delay);
        v.Enum("ease", ease, Engine::EaseNames);
        v("playAtStart", playAtStart);
    }

    // Stops the running stand-alone tweens of the item's object without completing them.
    virtual void ClearAnimation() = 0;
    Engine::Tween Animate() override = 0;
    Engine::Tween AnimateReverse() override = 0;

    void OnEnable() override;

protected:
    // Gives a started tween the item's delay and ease and puts it on unscaled time.
    Engine::Tween Settle(Engine::Tween tween) const;
    // The target, or null after an error naming the item: it then plays nothing.
    Engine::RectTransform* TargetOrComplain() const;
    // ClearAnimation of the items that animate `target`.
    void ClearTarget();
};

} // namespace Loomwork::Modules::AnimationSystem
