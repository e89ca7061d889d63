#pragma once
// The in-world button that buys a new game button for money, each purchase dearer than the last:
// onto a random free board cell (board mode) or into the first empty listed holder (holder mode).
// Its label shows the price; in board mode its colours show whether a purchase is possible now,
// and a full board reads "NO SLOTS".

#include "engine/core/field.h"
#include "engine/math/vec.h"
#include "world/game_button_base.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
class WorldText;
} // namespace Engine

namespace Loomwork::Modules::WalletSystem {
class Wallet;
}

namespace Korvend::World {

class Board;
class SafeArea;

class PurchaseButtonButton : public GameButtonBase {
    KORVEND_COMPONENT(PurchaseButtonButton)
public:
    static constexpr const char* NoSlotsText = "NO SLOTS";

    // Left empty, the framework's money wallet is used.
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> moneyWallet;
    int startAmount = 4; // price step
    Engine::Ref<Engine::WorldText> costText;
    std::vector<Engine::Ref<SafeArea>> safeAreas; // filled in this order in holder mode
    bool useBoard = true;
    Engine::Ref<Board> board;
    Engine::Ref<Engine::SpriteRenderer> buttonSprite;
    Engine::Color buttonInActiveColor{0.5f, 0.5f, 0.5f, 1};
    Engine::Color mainColor{0.5f, 0.5f, 0.5f, 1};

    void Describe(Engine::FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // startAmount + startAmount x purchases so far plus one: 8, 12, 16 ... with the default step.
    int GetCost() const;
    // Purchases made so far.
    int PurchaseCount() const { return _purchaseCount - 1; }
    // Buys one button when clickable, affordable and there is room; whether one was bought.
    bool Click() override;
    void UpdateText();

private:
    void ResolveWallet();
    bool BuyOnBoard(int cost);
    bool BuyInHolder(int cost);
    void Charge(int cost);
    Korvend::World::ButtonsManager* Manager() const;

    int _purchaseCount = 1;
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> _subscribedWallet;
    Engine::Ref<Board> _subscribedBoard;
    int _walletSubscription = 0;
    int _boardSubscription = 0;
};

} // namespace Korvend::World
