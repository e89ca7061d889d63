/*
 * Makes the effect components known to the given type registry, through which content files refer
 * to them; the caller supplies the registry.
 */
#include "engine/effects/effects_types.h"

#include "engine/content/type_registry.h"
#include "engine/effects/camera_shaker.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"

namespace Engine {

void RegisterEffectsTypes(TypeRegistry& registry)
{
    registry.RegisterComponent<FeedbackPlayer>();
    registry.RegisterComponent<FloatingText>();
    registry.RegisterComponent<CameraShaker>();
}

} // namespace Engine
