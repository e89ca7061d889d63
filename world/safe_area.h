#pragma once
// A side holder that keeps at most one button outside the grid. Like a board tile it learns its
// content by probing; a button dropped on a holder whose occupant can merge with it merges there.

#include "engine/core/component.h"
#include "engine/core/field.h"

namespace Korvend::World {

class GameButton;

class SafeArea : public Engine::Component {
    KORVEND_COMPONENT(SafeArea)
public:
    Engine::LayerMask buttonLayer; // the layers of the buttons' colliders

    void Describe(Engine::FieldVisitor& v) override { v("buttonLayer", buttonLayer); }

    GameButton* CurrentGameButton() const { return _currentGameButton.Get(); }
    void SetCurrentGameButton(GameButton* gameButton) { _currentGameButton = gameButton; }
    // Empty, or holding another button that can merge with this one; never while a merge into
    // this holder is still under way.
    bool CanPlace(GameButton* gameButton) const;
    // Takes the dropped button, merging it with the occupant when they can merge.
    void Place(GameButton* gameButton);
    void CheckForButton();
    bool IsMerging() const { return _merging; }

private:
    Engine::Ref<GameButton> _currentGameButton;
    bool _merging = false;
};

} // namespace Korvend::World
