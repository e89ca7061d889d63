/*
 * Start-up wiring: one registry goes through the registration function of each engine module, then
 * touch input is connected to the main camera. SetupEngine does both.
 */
#include "engine/platform/engine_types.h"

#include "engine/audio/register_audio_types.h"
#include "engine/content/type_registry.h"
#include "engine/core/runtime.h"
#include "engine/effects/effects_types.h"
#include "engine/input/touch.h"
#include "engine/physics/physics_types.h"
#include "engine/pool/pool_types.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/renderer.h"
#include "engine/tween/register_tween_types.h"
#include "engine/ui/register_ui_types.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& registry)
{
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterTweenTypes(registry);
    RegisterAudioTypes(registry);
    RegisterPoolTypes(registry);
    RegisterUiTypes(registry);
    RegisterEffectsTypes(registry);
}

void SetupEngine(Runtime& runtime)
{
    RegisterEngineTypes(runtime.Service<TypeRegistry>());
    auto& renderer = runtime.Service<Renderer>();
    // The camera is looked up at each conversion, so a new main camera counts at once; with none,
    // the screen position itself becomes the world point. The renderer is captured by reference
    // and must outlive this callback.
    runtime.Service<Touch>().SetScreenToWorld([&renderer](Vec2 screen) {
        Camera* camera = renderer.MainCamera();
        return camera ? camera->ScreenToWorld(screen) : Vec3(screen);
    });
}

} // namespace Engine
