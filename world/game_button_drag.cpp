// A game button under the player's finger: lifted, carried, and on release placed on free cells,
// handed to a side holder, merged with an equal button on the board, or sent back.

#include "world/game_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/tween/transform_tweens.h"
#include "world/board_tile.h"
#include "world/button_tile.h"
#include "world/buttons_manager.h"
#include "world/safe_area.h"

#include <algorithm>

namespace Korvend::World {

namespace {
constexpr float LiftedScale = 1.5f;
constexpr float LiftDuration = 0.2f;
constexpr float FollowRate = 20.0f; // per second

// Board tiles and safe areas are probed on the same layers, so the Holder type tells them apart: a
// point over a holder of the other kind gives false, just as an empty point does.
template <class Holder>
bool HolderAt(Engine::Runtime& runtime, Engine::Vec2 position, Engine::LayerMask layers, Holder*& holder)
{
    holder = nullptr;
    Engine::Collider2D* hit = runtime.Service<Engine::Physics2D>().OverlapPoint(position, layers);
    if (!hit) return false;
    holder = hit->gameObject().GetComponentInParent<Holder>();
    return holder != nullptr;
}
} // namespace

bool GameButton::TryGetBoardTileAt(Engine::Vec2 position, BoardTile*& boardTile)
{
    return HolderAt(runtime(), position, holderLayer, boardTile);
}

bool GameButton::TryGetSafeAreaAt(Engine::Vec2 position, SafeArea*& safeArea)
{
    return HolderAt(runtime(), position, holderLayer, safeArea);
}

void GameButton::SetPosition(Engine::Vec3 position) { transform().SetPosition(position); }

bool GameButton::StartDrag(Engine::Finger& /*finger*/)
{
    // Serves twice: UpdateDrag adds the finger's displacement to it, and ResetDrag returns the
    // button to it.
    _startPos = transform().position().XY();
    _carried = true;
    if (Engine::Transform* elements = ElementsTransform()) {
        Engine::KillTweensOf(*elements);
        Engine::TweenLocalScale(*elements, LiftedScale, LiftDuration).SetEase(Engine::Ease::OutBack);
    }
    // The lines are not probed while the button is carried, so they are hidden here and come back
    // with the next neighbour search.
    ClearConnections();
    SetSortLayer(true);
    return true;
}

void GameButton::UpdateDrag(Engine::Finger& /*finger*/, Engine::Vec2 fingerDelta)
{
    // The displacement counts from the start of the touch, so the target is built from the start
    // position each time and no error adds up.
    Engine::Vec3 target{_startPos.x + fingerDelta.x, _startPos.y + fingerDelta.y, 0};
    // At 60 frames a second the blend is 20 / 60, so the button covers a third of the remaining
    // distance each frame. From a frame time of 0.05 s upwards the clamp holds it at 1 and the
    // button lands on the target without passing it.
    float blend = Engine::Clamp01(runtime().time().deltaTime * FollowRate);
    transform().SetPosition(Engine::Lerp(transform().position(), target, blend));
}

bool GameButton::CanPlaceHere()
{
    // One cell off the board is enough to refuse. A button without tiles passes, and Place then
    // puts it back at its start position.
    for (auto& tile : tiles) {
        if (!tile) continue;
        BoardTile* boardTile = nullptr;
        if (!TryGetBoardTileAt(tile->transform().position().XY(), boardTile)) return false;
        GameButton* held = boardTile->CurrentGameButton();
        // Cells still held by this button count as free, so it can shift by one cell and overlap
        // its old place. A reserved cell is refused whoever holds it.
        if ((held && held != this) || boardTile->IsReserved()) return false;
    }
    return true;
}

bool GameButton::CanMergeHere(GameButton*& newButton)
{
    newButton = nullptr;
    for (auto& tile : tiles) {
        if (!tile) continue;
        BoardTile* boardTile = nullptr;
        if (!TryGetBoardTileAt(tile->transform().position().XY(), boardTile)) return false;
        GameButton* held = boardTile->CurrentGameButton();
        if (!held || held == this || held->buttonTypeIndex != buttonTypeIndex || held->index != index) return false;
    }
    // The cell under the base tile names the partner, so a button without a base tile cannot
    // merge. Levels are not compared here; EndDrag does that afterwards.
    ButtonTile* base = GetBaseTile();
    BoardTile* baseBoardTile = nullptr;
    if (!base || !TryGetBoardTileAt(base->transform().position().XY(), baseBoardTile)) return false;
    GameButton* partner = baseBoardTile->CurrentGameButton();
    if (!partner || partner->index != index) return false;
    newButton = partner;
    return true;
}

// Tries the outcomes in a fixed order: free cells, then a safe area, then a merge. Whatever is
// refused ends in ResetDrag.
void GameButton::EndDrag(Engine::Finger& /*finger*/)
{
    // Cleared first, so listeners told of the move below no longer see the button as carried.
    _carried = false;
    SetSortLayer(false);
    if (Engine::Transform* elements = ElementsTransform()) {
        Engine::KillTweensOf(*elements);
        Engine::TweenLocalScale(*elements, 1.0f, LiftDuration).SetEase(Engine::Ease::OutBack);
    }
    if (CanPlaceHere()) {
        Engine::Log::Info("can Place");
        Place();
        return;
    }
    // A safe area is looked for under the visual centre alone, whatever the separate cells lie
    // over.
    Engine::Vec2 centre = middlePoint ? middlePoint->transform().position().XY() : transform().position().XY();
    SafeArea* safeArea = nullptr;
    if (TryGetSafeAreaAt(centre, safeArea)) {
        // A safe area that refuses sends the button back at once; a merge is tried only where no
        // area was found.
        if (!safeArea->CanPlace(this)) return ResetDrag();
        safeArea->Place(this);
        PlaceOnSafeArea(*safeArea);
    } else {
        GameButton* partner = nullptr;
        if (!CanMergeHere(partner)) return ResetDrag();
        Engine::Log::Info("Can Merge Here ");
        if (partner->Level() != Level()) return ResetDrag();
        World::ButtonsManager* manager = ButtonsManager ? ButtonsManager.Get() : World::ButtonsManager::Instance;
        if (!manager || !manager->Merge(this, partner)) return ResetDrag();
    }
    // Reached only after a safe area or a merge took the button. Place makes its own announcement,
    // and a reset makes none.
    OnAnyGameButtonChangedLocation.Invoke(this);
}

void GameButton::Place()
{
    Engine::Log::Info("Place");
    ButtonTile* base = GetBaseTile();
    BoardTile* boardTile = nullptr;
    // The base tile sits at the button's origin, so moving the button onto the board tile lines up
    // its other cells too. This has to come before the claims below, which probe from the cells'
    // new positions.
    if (base && TryGetBoardTileAt(base->transform().position().XY(), boardTile))
        SetPosition(boardTile->transform().position());
    else SetPosition({_startPos.x, _startPos.y, 0});
    // Left in place, the old area would keep the neighbour search switched off once the button is
    // on the board.
    SetCurrentSafeArea(nullptr);
    // The cells are claimed now, as a purchase claims its cell: until the board's next probe they
    // would still read free.
    for (auto& tile : tiles)
        if (tile && TryGetBoardTileAt(tile->transform().position().XY(), boardTile))
            boardTile->SetCurrentGameButton(this);
    OnAnyGameButtonChangedLocation.Invoke(this);
    DoFadeInAnimation();
}

void GameButton::ResetDrag()
{
    Engine::Log::Info("Reset Drag");
    // The drag itself changes neither the safe area nor the claimed cells, so restoring the
    // position is enough. For a button in a safe area the search below ends early and its lines
    // stay hidden.
    SetPosition({_startPos.x, _startPos.y, 0});
    GetAllNeighbourButtons();
}

} // namespace Korvend::World
