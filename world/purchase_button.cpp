/*
 * Sells game buttons at a rising price. Click takes the current cost and passes it to BuyOnBoard
 * or BuyInHolder, which look for room, check the money, have the buttons manager make the button,
 * claim the place and only then call Charge. UpdateText derives the whole look from the cost, the
 * wallet and the board, and runs again whenever one of the two events fires. The subscriptions
 * live from OnEnable to OnDisable.
 */
#include "world/purchase_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallets_manager.h"
#include "world/board.h"
#include "world/board_tile.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/safe_area.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Korvend::World {

using Loomwork::Modules::WalletSystem::WalletsManager;

namespace {
// Used in board mode only; holder mode leaves the label's colour alone.
constexpr Engine::Color LabelActive{1, 1, 1, 1};
constexpr Engine::Color LabelInactive{0.5f, 0.5f, 0.5f, 1};
} // namespace

void PurchaseButtonButton::Describe(Engine::FieldVisitor& v)
{
    GameButtonBase::Describe(v);
    v("moneyWallet", moneyWallet)("startAmount", startAmount)("costText", costText)("safeAreas", safeAreas)(
        "useBoard", useBoard)("board", board)("buttonSprite", buttonSprite)("buttonInActiveColor", buttonInActiveColor)(
        "mainColor", mainColor);
}

void PurchaseButtonButton::Awake()
{
    GameButtonBase::Awake();
    // Comes before the checks, so an empty wallet field is reported only when the framework has no
    // money wallet to offer either.
    ResolveWallet();
    if (!moneyWallet) Engine::Log::Error("PurchaseButtonButton '" + gameObject().Path() + "': no money wallet");
    if (useBoard && !board) Engine::Log::Error("PurchaseButtonButton '" + gameObject().Path() + "': no board");
    UpdateText();
}

// Subscribing on every enable (not only at creation) keeps a re-enabled button in step with the
// wallet and the board.
void PurchaseButtonButton::OnEnable()
{
    // Tried again here because the wallets manager may not have existed yet at Awake.
    ResolveWallet();
    if (moneyWallet) {
        // Remembers the object subscribed to, so OnDisable removes the handler from that one even
        // if the public field has been changed since.
        _subscribedWallet = moneyWallet;
        _walletSubscription = _subscribedWallet->OnCurrentAmountChanged.Add([this](int) { UpdateText(); });
    }
    if (board && useBoard) {
        _subscribedBoard = board;
        _boardSubscription = _subscribedBoard->OnBoardRefreshed.Add([this] { UpdateText(); });
    }
    // Changes made while the button was disabled raised no update here, so the look is brought up
    // to date at once.
    UpdateText();
}

void PurchaseButtonButton::OnDisable()
{
    if (_subscribedWallet) _subscribedWallet->OnCurrentAmountChanged.Remove(_walletSubscription);
    if (_subscribedBoard) _subscribedBoard->OnBoardRefreshed.Remove(_boardSubscription);
    // Clearing both references makes a further OnDisable do nothing, since the old subscription
    // numbers are used only while a reference is set.
    _subscribedWallet.reset();
    _subscribedBoard.Reset();
}

void PurchaseButtonButton::ResolveWallet()
{
    if (!moneyWallet && WalletsManager::Instance) moneyWallet = WalletsManager::Instance->Money();
}

int PurchaseButtonButton::GetCost() const
{
    // Widened before multiplying, so the product cannot overflow an int. With startAmount 10 and
    // two purchases made, _purchaseCount is 3 and the cost is 10 + 10 x 3 = 40; a result of
    // 4,000,000,000 would be cut to INT_MAX.
    std::int64_t cost = std::int64_t(startAmount) + std::int64_t(startAmount) * _purchaseCount;
    return int(std::clamp<std::int64_t>(cost, INT_MIN, INT_MAX));
}

void PurchaseButtonButton::UpdateText()
{
    const int cost = GetCost();
    Engine::WorldText* label = costText.Get();
    Engine::SpriteRenderer* sprite = buttonSprite.Get();
    if (label) label->text = std::string("$").append(std::to_string(cost)); // appended: see GameButton::Setup
    if (sprite) sprite->color = mainColor;
    // Holder mode stops here, showing the price in the main colour whether or not a purchase is
    // possible.
    if (!useBoard) return;

    const bool affordable = moneyWallet && moneyWallet->Has(cost);
    const bool freeSlot = board && board->HasFreeSlot();
    if (affordable && freeSlot) {
        if (label) label->color = LabelActive;
        return;
    }
    // The full-board text appears only when money is not the obstacle. With too little money the
    // price stays readable in grey, even if the board is full as well.
    if (affordable && label) label->text = NoSlotsText;
    if (label) label->color = LabelInactive;
    if (sprite) sprite->color = buttonInActiveColor;
}

bool PurchaseButtonButton::Click()
{
    if (!CanClick()) return false;
    // Read before buying, because Charge raises the count and GetCost would then give the next
    // price.
    const int cost = GetCost();
    if (!(useBoard ? BuyOnBoard(cost) : BuyInHolder(cost))) return false;
    // Reached only after a successful purchase, so a refused click does not run the base click
    // steps.
    PreformClick();
    UpdateText();
    return true;
}

bool PurchaseButtonButton::BuyOnBoard(int cost)
{
    BoardTile* tile = nullptr;
    if (!board || !board->TryGetFreeSlot(tile)) return false;
    if (!moneyWallet || !moneyWallet->Has(cost)) return false;
    World::ButtonsManager* manager = Manager();
    if (!manager) return false;
    // The button is made before the charge, so a failed copy costs nothing.
    GameButton* bought = manager->PurchaseButtonIn(*tile);
    if (!bought) return false;
    // Tiles learn their content at the next refresh; claiming the cell now keeps a second purchase
    // in the same moment off it.
    tile->SetCurrentGameButton(bought);
    Charge(cost);
    return true;
}

bool PurchaseButtonButton::BuyInHolder(int cost)
{
    // Empty list entries and occupied holders are skipped; the first match wins, so the list's
    // order is the filling order.
    auto free = std::find_if(safeAreas.begin(), safeAreas.end(),
                             [](const Engine::Ref<SafeArea>& area) { return area && !area->CurrentGameButton(); });
    if (free == safeAreas.end()) return false;
    if (!moneyWallet || !moneyWallet->Has(cost)) return false;
    World::ButtonsManager* manager = Manager();
    if (!manager) return false;
    SafeArea& area = **free;
    GameButton* bought = manager->PurchaseButtonIn(area);
    if (!bought) return false;
    // Claimed at once, so the next search passes over this holder.
    area.SetCurrentGameButton(bought);
    Charge(cost);
    return true;
}

// The count goes up before the charge, so the wallet's change already shows the next price.
void PurchaseButtonButton::Charge(int cost)
{
    ++_purchaseCount;
    // Both callers have already checked that the wallet exists and has the cost, so there is no
    // null test here; a new caller must do the same.
    moneyWallet->TryRemove(cost, false);
}

World::ButtonsManager* PurchaseButtonButton::Manager() const
{
    // Inside this class the plain name ButtonsManager means the inherited reference, so the type
    // has to be written with World:: in front. A reference set on the button takes precedence over
    // the global instance.
    World::ButtonsManager* manager = ButtonsManager ? ButtonsManager.Get() : World::ButtonsManager::Instance;
    if (!manager) Engine::Log::Error("PurchaseButtonButton '" + gameObject().Path() + "': no buttons manager");
    return manager;
}

} // namespace Korvend::World
