#pragma once
// Registers every component and asset class of the engine, and ties the services that answer
// each other's questions (touch positions through the main camera).

namespace Engine {

class Runtime;
class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& registry);
// Registers the engine's types in the runtime's registry and connects touch to the camera.
void SetupEngine(Runtime& runtime);

} // namespace Engine
