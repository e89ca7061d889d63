/*
 * Hands the registry the rendering component classes, one explicit call for each, and keeps no
 * state of its own.
 */
#include "engine/render/render_types.h"

#include "engine/content/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"

namespace Engine {

void RegisterRenderTypes(TypeRegistry& registry)
{
    // The class is given only as a template argument, so a further component needs its header
    // included above and its own line here.
    registry.RegisterComponent<Camera>();
    registry.RegisterComponent<SpriteRenderer>();
    registry.RegisterComponent<MeshRenderer>();
    registry.RegisterComponent<LineRenderer>();
    registry.RegisterComponent<TrailRenderer>();
    registry.RegisterComponent<ParticleSystem>();
    registry.RegisterComponent<WorldText>();
}

} // namespace Engine
