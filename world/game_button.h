#pragma once
// The numbered piece the player buys, drags, merges and fires with. A button of level n is worth
// 2^n; its colour and text follow from the level. Each covered board cell is marked by a
// ButtonTile child (the first is the base tile, at the button's origin); ConnectionLine children
// probe for neighbours. Every change of place is announced class-wide through
// OnAnyGameButtonChangedLocation.

#include "engine/core/event.h"
#include "engine/core/field.h"
#include "engine/math/vec.h"
#include "world/connection.h"
#include "world/draggable.h"
#include "world/game_button_base.h"

#include <vector>

namespace Engine {
class SpriteRenderer;
class TrailRenderer;
class WorldText;
} // namespace Engine

namespace Korvend::World {

class BoardTile;
class ButtonTile;
class ConnectionLine;
class SafeArea;

class GameButton : public GameButtonBase, public IDraggable, public IConnection {
    KORVEND_COMPONENT(GameButton)
public:
    // The highest level whose value fits a 32-bit int (2^30).
    static constexpr int MaxLevel = 30;

    // Raised whenever any button changes place or comes into play.
    static Engine::Event<GameButton*> OnAnyGameButtonChangedLocation;

    int initLevel = 1;                       // the level of a set-up that is not customised
    int buttonTypeIndex = 0;                 // passed to cannons; equal types are required for a board merge
    int index = 0;                           // position in the buttons manager's buttonsInOrder; equal for any merge
    std::vector<Engine::Color> buttonColors; // per level, cyclic
    Engine::LayerMask holderLayer;           // board tiles and safe areas
    Engine::LayerMask buttonLayer;           // probed by the connection lines
    int bodySortLayer = 0;
    int textSortLayer = 5;
    int increaseSortLayerByDragging = 2;
    std::vector<Engine::Ref<Engine::TrailRenderer>> trailRenderers;
    Engine::Ref<Engine::GameObject> elementsContainer; // holds the visuals; scaled by the animations
    Engine::Ref<Engine::GameObject> middlePoint;       // the visual centre
    std::vector<Engine::Ref<ButtonTile>> tiles;
    std::vector<Engine::Ref<ConnectionLine>> connectionLines;
    std::vector<Engine::Ref<Engine::WorldText>> texts;
    Engine::Ref<Engine::SpriteRenderer> mainBodySpriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> mainBodyShadowSpriteRenderer;

    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;

    // ---- level and looks ----
    // The level is initLevel (custom false) or newLevel, kept within 0..MaxLevel.
    void Setup(bool custom, int newLevel);
    int Level() const { return _level; }
    // 2^Level, rounded to the nearest int; level 0 (never set up) is worth 1.
    int Value() const;
    Engine::Color MainColor() const { return _mainColor; }
    int ButtonTypeIndex() const { return buttonTypeIndex; }
    int Index() const { return index; }
    Engine::Transform* MiddlePoint() const;
    Engine::Transform& Placement() const override;
    // Lifts the drawing order above resting buttons (true) or puts it back (false).
    void SetSortLayer(bool visible);

    // ---- neighbours ----
    // The buttons at the tips of the connection lines, each once, in line order; shows the lines
    // that found one and hides the others. A button in a safe area has none and keeps its lines.
    std::vector<GameButton*> GetAllNeighbourButtons();
    void UpdateConnections() { GetAllNeighbourButtons(); }
    void ClearConnections();

    // ---- presses ----
    // Presses the chain of connected buttons from this one; canClick is not consulted.
    bool Click() override;
    // Adds every neighbour to the buttons manager's press chain.
    void CheckClick();

    // ---- life ----
    void DoFadeInAnimation();
    // Leaves physics, draws above the others and enlarges the body: the start of a merge.
    void PrepareToDie();
    // Hides the object; it is not destroyed.
    void Die();
    void RemoveCollider();
    void TriggerChange();
    ButtonTile* GetBaseTile() const;

    // ---- holders ----
    SafeArea* CurrentSafeArea() const { return _currentSafeArea.Get(); }
    void SetCurrentSafeArea(SafeArea* safeArea);
    // Rests the button's centre point on the holder and announces the move.
    void PlaceOnSafeArea(SafeArea& safeArea);

    // ---- dragging ----
    bool StartDrag(Engine::Finger& finger) override;
    void UpdateDrag(Engine::Finger& finger, Engine::Vec2 fingerDelta) override;
    void EndDrag(Engine::Finger& finger) override;
    // Every cell lies over a board tile that is free or holds this button.
    bool CanPlaceHere();
    // Every cell lies over another button of the same type and template position; newButton is the
    // one under the base tile.
    bool CanMergeHere(GameButton*& newButton);
    bool TryGetBoardTileAt(Engine::Vec2 position, BoardTile*& boardTile);
    bool TryGetSafeAreaAt(Engine::Vec2 position, SafeArea*& safeArea);
    void SetPosition(Engine::Vec3 position);
    // Between StartDrag and EndDrag: the button rests on no holder but the ones it was lifted from.
    bool IsCarried() const { return _carried; }

private:
    void Place();
    void ResetDrag();
    Engine::Transform* ElementsTransform() const;

    int _level = 0;
    Engine::Color _mainColor = Engine::Color::White();
    Engine::Ref<SafeArea> _currentSafeArea;
    Engine::Vec2 _startPos;
    bool _carried = false;
    std::vector<float> _textSizes; // the authored font sizes, before long numbers shrink them
};

} // namespace Korvend::World
