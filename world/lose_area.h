#pragma once
// The line between the enemy column and the board: the first enemy that touches it loses the
// level. Later contacts change nothing, because the game manager ignores a loss out of play.

#include "engine/core/component.h"

namespace Korvend::World {

class LoseArea : public Engine::Component {
    KORVEND_COMPONENT(LoseArea)
public:
    static constexpr const char* EnemyTag = "Enemy";

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};

} // namespace Korvend::World
