#include "world/holder_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "world/game_button.h"

namespace Korvend::World {

GameButton* ProbeButtonAt(Engine::Runtime& runtime, Engine::Vec2 point, Engine::LayerMask layers)
{
    Engine::Collider2D* hit = runtime.Service<Engine::Physics2D>().OverlapPoint(point, layers);
    return hit ? hit->gameObject().GetComponent<GameButton>() : nullptr;
}

} // namespace Korvend::World
