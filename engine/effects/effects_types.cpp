#include "engine/effects/effects_types.h"

#include "engine/content/type_registry.h"
#include "engine/effects/camera_shaker.h"
#include "engine/effects/feedback_player.h"
#include "engine/effects/floating_text.h"
#include "engine/samples/sample_scene_types.h"

namespace Engine {

void RegisterEffectsTypes(TypeRegistry& registry)
{
    registry.RegisterComponent<FeedbackPlayer>();
    registry.RegisterComponent<FloatingText>();
    registry.RegisterComponent<CameraShaker>();
    RegisterSampleSceneTypes(registry);
}

} // namespace Engine
