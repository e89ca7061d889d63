/*
 * Hands each sample component type to the caller's registry through one template call per type,
 * and keeps nothing itself.
 */
#include "samples/samples_types.h"

#include "engine/content/type_registry.h"
#include "samples/demo_components.h"
#include "samples/drag_strip.h"
#include "samples/ease_gallery.h"
#include "samples/periodic_samples.h"
#include "samples/tween_samples.h"
#include "samples/vector_shapes_sample.h"

namespace Samples {

// Nothing finds components by itself here: a sample type added to the showcase needs its own line
// below, and its header included above. The registry reference is used only during the call.
void RegisterSampleTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<Spinner>();
    registry.RegisterComponent<Patrol>();
    registry.RegisterComponent<DragStrip>();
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

} // namespace Samples
