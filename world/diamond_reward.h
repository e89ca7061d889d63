#pragma once
// Pays the player's second currency for every level won: `perWin` into `wallet` as the win is
// announced. The wallet's per-game amount then holds the reward, for the win screen to show.

#include "core/game_state.h"
#include "engine/core/component.h"

#include <memory>

namespace Loomwork::Modules::WalletSystem {
class Wallet;
}

namespace Korvend::World {

class DiamondReward : public Engine::Component, public Loomwork::Core::IGameStateListener {
    KORVEND_COMPONENT(DiamondReward)
public:
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> wallet;
    int perWin = 10;

    void Describe(Engine::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnGameStateChanged(Loomwork::Core::GameState newState, Loomwork::Core::GameState oldState) override;
};

} // namespace Korvend::World
