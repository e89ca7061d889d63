#pragma once
// The playing field: board tiles and side holders, collected once when the board is created.
// 0.05 s of game time after the last change of any button's place, every holder probes again and
// OnBoardRefreshed is raised: a burst of moves yields one refresh, and a pause holds it back.

#include "engine/core/component.h"
#include "engine/core/event.h"

#include <vector>

namespace Korvend::World {

class BoardTile;
class GameButton;
class SafeArea;

class Board : public Engine::Component {
    KORVEND_COMPONENT(Board)
public:
    static constexpr float RefreshDelay = 0.05f;

    Engine::Event<> OnBoardRefreshed;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Some board tile is empty; safe areas do not count.
    bool HasFreeSlot() const;
    // A uniformly random empty board tile; false and none when every tile is taken.
    bool TryGetFreeSlot(BoardTile*& boardTile);

    std::vector<BoardTile*> BoardTiles() const;
    std::vector<SafeArea*> SafeAreas() const;

private:
    void OnButtonChangedLocation(GameButton* gameButton);
    Engine::Routine Refresh();

    std::vector<Engine::Ref<BoardTile>> _boardTiles;
    std::vector<Engine::Ref<SafeArea>> _safeAreas;
    Engine::RoutineHandle _refresh;
    int _subscription = 0;
};

} // namespace Korvend::World
