#pragma once
// The components of the Samples scene (content/scenes/Samples.json).

namespace Engine {

class TypeRegistry;

void RegisterSampleSceneTypes(TypeRegistry& registry);

} // namespace Engine
