/*
 * Listens to game state changes while enabled and adds a fixed amount to a wallet each time the
 * new state is Win.
 */
#include "world/diamond_reward.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/wallet/wallet.h"

namespace Korvend::World {

void DiamondReward::Describe(Engine::FieldVisitor& v)
{
    v("wallet", wallet);
    v.AtLeast("perWin", perWin, 0);
}

void DiamondReward::OnEnable()
{
    if (!wallet) Engine::Log::Error("DiamondReward '" + gameObject().Path() + "': no wallet is set; wins pay nothing");
    Loomwork::Core::GameStateEvent::AddListener(this);
}

void DiamondReward::OnDisable() { Loomwork::Core::GameStateEvent::RemoveListener(this); }

void DiamondReward::OnGameStateChanged(Loomwork::Core::GameState newState, Loomwork::Core::GameState)
{
    // The limit in Describe still admits 0, so a reward of nothing is stopped here, before it
    // reaches the wallet.
    if (newState != Loomwork::Core::GameState::Win || !wallet || perWin <= 0) return;
    wallet->Add(perWin);
}

} // namespace Korvend::World
