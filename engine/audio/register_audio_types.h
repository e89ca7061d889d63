#pragma once
// The audio module's classes for content files.

namespace Engine {

class TypeRegistry;

// AudioSource.
void RegisterAudioTypes(TypeRegistry& registry);

} // namespace Engine
