/*
 * Sets a level up as it opens, clearing the last loss time, adding the combat report and resetting
 * the wallet, and records a loss when one really happens. Other code reaches it through Instance,
 * which Awake sets and OnDestroy clears.
 */
#include "world/level_manager.h"

#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "modules/wallet/wallet.h"
#include "world/combat_stats.h"

namespace Korvend::World {

Engine::InstanceRef<LevelManager> LevelManager::Instance;

void LevelManager::Describe(Engine::FieldVisitor& v) { v("startAmount", startAmount)("moneyWallet", moneyWallet); }

void LevelManager::Awake()
{
    Instance = this;
    runtime().Service<CombatStats>().lostAt.reset();
    AddCombatReportSections(runtime());
    if (!moneyWallet) {
        Engine::Log::Error("LevelManager '" + gameObject().Path() + "': no money wallet; the level's money is not set");
        return;
    }
    moneyWallet->ResetWallet();
    moneyWallet->TryRemove(1000, true);
    moneyWallet->Add(startAmount);
}

void LevelManager::OnDestroy()
{
    // If a newer manager has already taken Instance, the report sections are left in place for it.
    if (Instance == this) {
        Instance = nullptr;
        RemoveCombatReportSections(runtime());
    }
}

void LevelManager::Lose()
{
    auto* game = Loomwork::Core::GameManager::Instance.Get();
    if (!game) {
        Engine::Log::Warning("LevelManager: no game manager to lose the game");
        return;
    }
    // The state is compared before and after the call, so a loss the game manager ignored, or a
    // repeated one, changes neither the time nor the count.
    bool wasLost = game->CurrentState() == Loomwork::Core::GameState::Lose;
    game->Lose();
    if (!wasLost && game->CurrentState() == Loomwork::Core::GameState::Lose) {
        auto& stats = runtime().Service<CombatStats>();
        stats.lostAt = runtime().time().time;
        ++stats.losses;
    }
}

} // namespace Korvend::World
