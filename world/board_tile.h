#pragma once
// One cell of the board. It learns its button only by probing the physics world at its own
// position; between a move and the board's next refresh the answer may be stale.

#include "engine/core/component.h"
#include "engine/core/field.h"

namespace Korvend::World {

class GameButton;

class BoardTile : public Engine::Component {
    KORVEND_COMPONENT(BoardTile)
public:
    Engine::LayerMask buttonLayer; // the layers of the buttons' colliders

    void Describe(Engine::FieldVisitor& v) override { v("buttonLayer", buttonLayer); }

    GameButton* CurrentGameButton() const { return _currentGameButton.Get(); }
    void SetCurrentGameButton(GameButton* gameButton) { _currentGameButton = gameButton; }
    void SetGameButton(GameButton* gameButton) { SetCurrentGameButton(gameButton); }
    // The cell is empty and not promised to a merge under way.
    bool CanPlace(GameButton* gameButton) const;
    void CheckForButton();
    // A board merge keeps the cell where its result will stand: while its partners slide
    // together the cell probes empty, but nothing may be bought or dropped there.
    void SetReserved(bool reserved) { _reserved = reserved; }
    bool IsReserved() const { return _reserved; }

private:
    Engine::Ref<GameButton> _currentGameButton;
    bool _reserved = false;
};

} // namespace Korvend::World
