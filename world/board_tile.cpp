/*
 * Tells whether a cell can take a button, and updates the cell's button by probing.
 */
#include "world/board_tile.h"

#include "engine/core/game_object.h"
#include "world/game_button.h"
#include "world/holder_probe.h"

namespace Korvend::World {

// The argument plays no part, so Board can ask with null.
bool BoardTile::CanPlace(GameButton* /*gameButton*/) const { return !CurrentGameButton() && !_reserved; }

void BoardTile::CheckForButton()
{
    SetCurrentGameButton(ProbeButtonAt(runtime(), transform().position().XY(), buttonLayer, CurrentGameButton()));
}

} // namespace Korvend::World
