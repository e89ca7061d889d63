#include "world/level_manager.h"

#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/wallet/wallet.h"

namespace Korvend::World {

LevelManager* LevelManager::Instance = nullptr;

void LevelManager::Describe(Engine::FieldVisitor& v) { v("startAmount", startAmount)("moneyWallet", moneyWallet); }

void LevelManager::Awake()
{
    Instance = this;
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
    if (Instance == this) Instance = nullptr;
}

void LevelManager::Lose()
{
    if (auto* game = Loomwork::Core::GameManager::Instance) game->Lose();
    else Engine::Log::Warning("LevelManager: no game manager to lose the game");
}

} // namespace Korvend::World
