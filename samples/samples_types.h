#pragma once
// The components of the showcase scenes (content/scenes/Demo.json, Samples.json, UiSamples.json).
// They are the engine's samples, not part of it: the program registers them beside its own.

namespace Engine {
class TypeRegistry;
}

namespace Samples {

void RegisterSampleTypes(Engine::TypeRegistry& registry);

} // namespace Samples
