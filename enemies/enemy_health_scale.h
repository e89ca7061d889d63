#pragma once
// How much health enemies get in the level being played: a block draws each enemy's health from
// the player's power times this scale. The level's tuning sets it when the level opens and puts
// it back to 1 when the level closes, so a scene without tuning plays the plain rule.

namespace Engine {
class Runtime;
}

namespace Korvend::EnemySystem {

struct EnemyHealthScale {
    explicit EnemyHealthScale(Engine::Runtime&) {}
    float scale = 1;
};

} // namespace Korvend::EnemySystem
