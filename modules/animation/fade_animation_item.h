#pragma once
// Plays the opacity of a group. Without an authored group it takes (or adds) the one on its own
// object when it is created.

#include "engine/ui/canvas_group.h"
#include "modules/animation/base_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

class FadeAnimationItem : public BaseAnimationItem {
    KORVEND_COMPONENT(FadeAnimationItem)
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    float from = 0;
    float to = 1;

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseAnimationItem::Describe(v);
        v("canvasGroup", canvasGroup)("from", from)("to", to);
    }

    void Awake() override;

    void ClearAnimation() override;
    Engine::Tween Animate() override { return Play(from, to); }
    Engine::Tween AnimateReverse() override { return Play(to, from); }

private:
    Engine::Tween Play(float start, float end);
};

} // namespace Loomwork::Modules::AnimationSystem
