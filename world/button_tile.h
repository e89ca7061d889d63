#pragma once
// Marks one board cell covered by a game button; the button's first one is its base tile.

#include "engine/core/component.h"

namespace Korvend::World {

class ButtonTile : public Engine::Component {
    KORVEND_COMPONENT(ButtonTile)
};

} // namespace Korvend::World
