/*
 * Gathers the board's holders once and keeps their knowledge of the buttons up to date. Each
 * change of a button's place, and each enabling of the board, restarts the delayed Refresh, which
 * makes tiles and safe areas probe again. The free-slot queries do not probe; they read what the
 * tiles last learned.
 */
#include "world/board.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "world/board_tile.h"
#include "world/game_button.h"
#include "world/safe_area.h"

namespace Korvend::World {

void Board::Awake()
{
    _boardTiles.clear();
    _safeAreas.clear();
    // Only holders enabled at this moment are taken; one enabled later is not added.
    for (BoardTile* tile : gameObject().GetComponentsInChildren<BoardTile>())
        if (tile->enabled()) _boardTiles.emplace_back(tile);
    for (SafeArea* area : gameObject().GetComponentsInChildren<SafeArea>())
        if (area->enabled()) _safeAreas.emplace_back(area);
}

void Board::OnEnable()
{
    // The listener captures a bare this, so it relies on OnDisable to remove it.
    _subscription = GameButton::OnAnyGameButtonChangedLocation.Add(
        [this](GameButton* gameButton) { OnButtonChangedLocation(gameButton); });
    // Enabling counts as a change, so the holders probe even if no button moves. Null is fine
    // here, as the argument is unused.
    OnButtonChangedLocation(nullptr);
}

void Board::OnDisable()
{
    GameButton::OnAnyGameButtonChangedLocation.Remove(_subscription);
    _subscription = 0;
    StopRoutine(_refresh);
}

void Board::OnButtonChangedLocation(GameButton* /*gameButton*/)
{
    // Dropping the waiting routine starts the delay afresh: changes at 0 s and 0.03 s give one
    // refresh at about 0.08 s.
    StopRoutine(_refresh);
    _refresh = StartRoutine(Refresh());
}

Engine::Routine Board::Refresh()
{
    co_await Engine::WaitForSeconds{RefreshDelay};
    for (auto& tile : _boardTiles)
        if (tile) tile->CheckForButton();
    for (auto& area : _safeAreas)
        if (area) area->CheckForButton();
    // Raised after both loops, so listeners find tiles and safe areas alike updated.
    OnBoardRefreshed.Invoke();
}

bool Board::HasFreeSlot() const
{
    for (auto& tile : _boardTiles)
        if (tile && tile->CanPlace(nullptr)) return true;
    return false;
}

bool Board::TryGetFreeSlot(BoardTile*& boardTile)
{
    std::vector<BoardTile*> free;
    for (auto& tile : _boardTiles)
        if (tile && tile->CanPlace(nullptr)) free.push_back(tile.Get());
    boardTile = nullptr;
    // With an empty list there would be no index to draw below.
    if (free.empty()) return false;
    boardTile = free[std::size_t(runtime().random().Range(0, int(free.size())))];
    return true;
}

std::vector<BoardTile*> Board::BoardTiles() const
{
    std::vector<BoardTile*> out;
    for (auto& tile : _boardTiles)
        if (tile) out.push_back(tile.Get());
    return out;
}

std::vector<SafeArea*> Board::SafeAreas() const
{
    std::vector<SafeArea*> out;
    for (auto& area : _safeAreas)
        if (area) out.push_back(area.Get());
    return out;
}

} // namespace Korvend::World
