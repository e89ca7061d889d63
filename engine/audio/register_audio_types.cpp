/*
 * Makes the audio component known to the type registry that content files draw on.
 */
#include "engine/audio/register_audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/content/type_registry.h"

namespace Engine {

void RegisterAudioTypes(TypeRegistry& registry) { registry.RegisterComponent<AudioSource>(); }

} // namespace Engine
