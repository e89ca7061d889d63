/*
 * Installs a scene-loaded handler that walks each root's children and activates the object of
 * every pointer it finds.
 */
#include "modules/creative/pointer_switch.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "modules/creative/creative_pointer.h"

namespace Loomwork::Modules::CreativeSystem {

int ShowCreativePointers(Engine::Runtime& runtime)
{
    return runtime.AddSceneLoadedHandler([](Engine::Scene& scene, Engine::LoadSceneMode) {
        for (Engine::GameObject* root : scene.roots())
            for (CreativePointer* pointer : root->GetComponentsInChildren<CreativePointer>(true))
                pointer->gameObject().SetActive(true);
    });
}

} // namespace Loomwork::Modules::CreativeSystem
