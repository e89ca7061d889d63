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
    // The cell is empty.
    bool CanPlace(GameButton* gameButton) const;
    void CheckForButton();

private:
    Engine::Ref<GameButton> _currentGameButton;
};

} // namespace Korvend::World
