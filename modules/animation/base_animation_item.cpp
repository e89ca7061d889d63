#include "modules/animation/base_animation_item.h"

namespace Loomwork::Modules::AnimationSystem {

void BaseAnimationItem::OnEnable()
{
    if (playAtStart) Animate();
}

} // namespace Loomwork::Modules::AnimationSystem
