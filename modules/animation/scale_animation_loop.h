#pragma once
// Pulses the local scale about the one the object had when the loop was created. Magnitudes are
// authored within 0 to 1.5. With `timeIndependent` it keeps pulsing while the game is paused.

#include "modules/animation/animation_loop.h"

namespace Loomwork::Modules::AnimationSystem {

class ScaleAnimationLoop : public AnimationLoop {
    KORVEND_COMPONENT(ScaleAnimationLoop)
public:
    bool timeIndependent = false;

    void Describe(Engine::FieldVisitor& v) override
    {
        AnimationLoop::Describe(v);
        v("timeIndependent", timeIndependent);
    }

    void Awake() override;

protected:
    void Apply(Engine::Vec3 sway) override;
    float FrameSeconds() const override;

private:
    Engine::Vec3 _startScale;
};

} // namespace Loomwork::Modules::AnimationSystem
