#pragma once
// An animation item for tests: fades an opacity group from `from` to `to` on unscaled time, the
// start value applied at the call, and counts its plays.

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "modules/animation/base_animation_item.h"

namespace Loomwork::UI::Testing {

class TestFadeItem : public Modules::AnimationSystem::BaseAnimationItem {
    KORVEND_COMPONENT(TestFadeItem)
public:
    Engine::Ref<Engine::CanvasGroup> group;
    float from = 0;
    float to = 1;
    int forwardPlays = 0;
    int reversePlays = 0;
    Engine::Tween lastPlay;

    TestFadeItem() { playAtStart = false; }

    void ClearAnimation() override
    {
        if (group) runtime().Service<Engine::Tweens>().KillTweensOf(group.Get());
    }
    Engine::Tween Animate() override
    {
        ++forwardPlays;
        return Play(from, to);
    }
    Engine::Tween AnimateReverse() override
    {
        ++reversePlays;
        return Play(to, from);
    }

private:
    Engine::Tween Play(float start, float end)
    {
        ClearAnimation();
        return lastPlay =
                   Engine::TweenAlpha(*group, end, duration).From(start).SetDelay(delay).SetEase(ease).SetUpdate(true);
    }
};

} // namespace Loomwork::UI::Testing
