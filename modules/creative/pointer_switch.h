#pragma once
// Creative pointers are authored switched off, so a player never sees them; a run made for a
// screen recording switches them on. From the call on, each scene that loads has the object of
// every CreativePointer it holds activated, reloads included, for the rest of the run.

namespace Engine {
class Runtime;
}

namespace Loomwork::Modules::CreativeSystem {

// Returns the runtime's scene-loaded handler id, for RemoveSceneLoadedHandler.
int ShowCreativePointers(Engine::Runtime& runtime);

} // namespace Loomwork::Modules::CreativeSystem
