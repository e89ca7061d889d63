#pragma once
// Sways the local position about where the object stood when the loop was last enabled.

#include "modules/animation/animation_loop.h"

namespace Loomwork::Modules::AnimationSystem {

class MoveAnimationLoop : public AnimationLoop {
    KORVEND_COMPONENT(MoveAnimationLoop)
public:
    void OnEnable() override;

protected:
    void Apply(Engine::Vec3 sway) override;

private:
    Engine::Vec3 _startPos;
};

} // namespace Loomwork::Modules::AnimationSystem
