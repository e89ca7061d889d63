#pragma once
// Anything a menu or popup can play as a UI animation: forward to show, backward to hide. The
// returned handle is only joined into a sequence, given a completion action, or waited for.

#include "engine/tween/tween.h"

namespace Loomwork::Modules::AnimationSystem {

class IAnimate {
public:
    virtual ~IAnimate() = default;
    virtual Engine::Tween Animate() = 0;
    virtual Engine::Tween AnimateReverse() = 0;
};

} // namespace Loomwork::Modules::AnimationSystem
