#pragma once
// The shared part of the sway loops: every frame a timer runs on and the object is swayed by
// magnitude · sin(timer · speed), without the tween library. One full swing lasts 2π / speed seconds.

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace Loomwork::Modules::AnimationSystem {

class AnimationLoop : public Engine::Component {
public:
    float magnitudeX = 1;
    float magnitudeY = 1;
    float magnitudeZ = 1;
    float speed = 5;
    bool resetOnEnable = true; // false: the phase goes on from where the loop was disabled

    void Describe(Engine::FieldVisitor& v) override
    {
        v("magnitudeX", magnitudeX)("magnitudeY", magnitudeY)("magnitudeZ", magnitudeZ)("speed", speed)("resetOnEnable",
                                                                                                        resetOnEnable);
    }

    void OnEnable() override;
    void Update() override;

protected:
    // The sway of this frame, one value per axis.
    virtual void Apply(Engine::Vec3 sway) = 0;
    // The seconds the timer moves on by this frame: scaled time unless a loop says otherwise.
    virtual float FrameSeconds() const;

    float _timer = 0;
};

} // namespace Loomwork::Modules::AnimationSystem
