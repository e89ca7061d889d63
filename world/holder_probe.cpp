/*
 * Walks the physics hits under a point in the order they come back, after first giving a carried
 * `held` button straight back to its holder.
 */
#include "world/holder_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "world/game_button.h"

namespace Korvend::World {

GameButton* ProbeButtonAt(Engine::Runtime& runtime, Engine::Vec2 point, Engine::LayerMask layers, GameButton* held)
{
    if (held && held->IsCarried()) return held;
    for (Engine::Collider2D* hit : runtime.Service<Engine::Physics2D>().OverlapPointAll(point, layers)) {
        auto* button = hit->gameObject().GetComponent<GameButton>();
        // A hit without a button ends the search with null; a carried one alone sends it on to the
        // next hit.
        if (!button || !button->IsCarried()) return button;
    }
    return nullptr;
}

} // namespace Korvend::World
