/*
 * Makes the sample scene's components known to the type registry it is given; the demo components
 * have their own function, RegisterSampleTypes.
 */
#include "engine/samples/sample_scene_types.h"

#include "engine/content/type_registry.h"
#include "engine/samples/ease_gallery.h"
#include "engine/samples/periodic_samples.h"
#include "engine/samples/tween_samples.h"
#include "engine/samples/vector_shapes_sample.h"

namespace Engine {

void RegisterSampleSceneTypes(TypeRegistry& registry)
{
    // PeriodicSample is not registered itself: it holds the shared timing, and these five types
    // supply the Fire that it calls.
    registry.RegisterComponent<RepeatBurst>();
    registry.RegisterComponent<RepeatFeedback>();
    registry.RegisterComponent<RepeatNumber>();
    registry.RegisterComponent<RepeatPunch>();
    registry.RegisterComponent<RepeatSound>();
    registry.RegisterComponent<EaseGallery>();
    registry.RegisterComponent<SequenceSample>();
    registry.RegisterComponent<RenderTweenSample>();
    registry.RegisterComponent<VectorShapesSample>();
}

} // namespace Engine
