#pragma once
// The rendering module's loadable classes.

namespace Engine {

class TypeRegistry;

// Camera, SpriteRenderer, MeshRenderer, LineRenderer, TrailRenderer, ParticleSystem, WorldText.
void RegisterRenderTypes(TypeRegistry& registry);

} // namespace Engine
