#pragma once
// Sways the world rotation about the one the object had when the loop was created, by Euler
// degrees in the object's own frame. Magnitudes are authored within -90 to 90 degrees.

#include "modules/animation/animation_loop.h"

namespace Loomwork::Modules::AnimationSystem {

class RotateAnimationLoop : public AnimationLoop {
    KORVEND_COMPONENT(RotateAnimationLoop)
public:
    void Awake() override;

protected:
    void Apply(Engine::Vec3 sway) override;

private:
    Engine::Quat _startRot;
};

} // namespace Loomwork::Modules::AnimationSystem
