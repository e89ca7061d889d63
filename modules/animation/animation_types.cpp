/*
 * Registers the fade, move, rotate and scale items, the group that plays items as one, and the
 * move, rotate and scale loops, all as components. The bases BaseAnimationItem and AnimationLoop
 * are left out: they have pure virtual methods, so no object of them can be made. The fade item
 * has no loop beside it.
 */
#include "modules/animation/animation_types.h"

#include "engine/content/type_registry.h"
#include "modules/animation/animation_item_group.h"
#include "modules/animation/fade_animation_item.h"
#include "modules/animation/move_animation_item.h"
#include "modules/animation/move_animation_loop.h"
#include "modules/animation/rotate_animation_item.h"
#include "modules/animation/rotate_animation_loop.h"
#include "modules/animation/scale_animation_item.h"
#include "modules/animation/scale_animation_loop.h"

namespace Loomwork::Modules::AnimationSystem {

void RegisterAnimationTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<FadeAnimationItem>();
    registry.RegisterComponent<MoveAnimationItem>();
    registry.RegisterComponent<RotateAnimationItem>();
    registry.RegisterComponent<ScaleAnimationItem>();
    registry.RegisterComponent<AnimationItemGroup>();
    registry.RegisterComponent<MoveAnimationLoop>();
    registry.RegisterComponent<RotateAnimationLoop>();
    registry.RegisterComponent<ScaleAnimationLoop>();
}

} // namespace Loomwork::Modules::AnimationSystem
