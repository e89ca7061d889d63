#pragma once
// The level scene's anchor for its money and its loss: every level starts with the same money,
// whatever the player had before, and the lose area loses the level through it.

#include "engine/core/component.h"

#include <memory>

namespace Loomwork::Modules::WalletSystem {
class Wallet;
}

namespace Korvend::World {

class LevelManager : public Engine::Component {
    KORVEND_COMPONENT(LevelManager)
public:
    static Engine::InstanceRef<LevelManager> Instance;

    int startAmount = 8;
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> moneyWallet;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Managers; }
    void Describe(Engine::FieldVisitor& v) override;
    // The money set-up: back to the wallet's own start, 1000 off (forced), then the level's money.
    void Awake() override;
    void OnDestroy() override;

    // Loses the game; the game manager ignores it outside a game in progress.
    void Lose();
};

} // namespace Korvend::World
