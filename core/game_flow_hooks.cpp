/*
 * Carries the game manager's level events to the score, wallet, level, sound and colour managers.
 * Each hook is a short run of calls through With, which reads the manager's static Instance at the
 * moment of the call, so no pointer is kept that could outlast a scene. The hooks hold no state,
 * and the calls in a hook run in the order written.
 */
#include "core/game_flow_hooks.h"

#include "core/loomwork_manager.h"
#include "engine/core/log.h"
#include "modules/color/color_manager.h"
#include "modules/levels/levels_manager.h"
#include "modules/score/score_manager.h"
#include "modules/sound/sound_manager.h"
#include "modules/wallet/wallets_manager.h"

#include <string>

namespace Loomwork::Core {
namespace {

// Reaches a module manager through its Instance; one that is not set up is skipped.
template <class Manager, class Call>
void With(const char* managerName, const char* what, Call&& call)
{
    if (Manager::Instance) {
        call(*Manager::Instance);
        return;
    }
    // The message is built only in debug mode; otherwise a skipped call leaves no trace.
    if (LoomworkManager::DebugMode())
        Engine::Log::Info(std::string("<color=White>") + managerName + "</color> is not set up: " + what + " skipped");
}

} // namespace

using Modules::ColorSystem::ColorManager;
using Modules::LevelsSystem::LevelsManager;
using Modules::ScoreSystem::ScoreManager;
using Modules::SoundSystem::SoundManager;
using Modules::WalletSystem::WalletsManager;

void GameFlowHooks::Created()
{
    With<ScoreManager>("ScoreManager", "ResetAllScores", [](ScoreManager& m) { m.ResetAllScores(); });
    With<WalletsManager>("WalletsManager", "ResetCurrentGameAmount",
                         [](WalletsManager& m) { m.ResetCurrentGameAmount(); });
}

void GameFlowHooks::Started()
{
    // Repeats the reset made in Created, so changes to these amounts during PreGame do not carry
    // into the level.
    With<WalletsManager>("WalletsManager", "ResetCurrentGameAmount",
                         [](WalletsManager& m) { m.ResetCurrentGameAmount(); });
    With<LevelsManager>("LevelsManager", "StartCurrentLevel", [](LevelsManager& m) { m.StartCurrentLevel(); });
}

void GameFlowHooks::Won()
{
    With<LevelsManager>("LevelsManager", "WinCurrentLevel", [](LevelsManager& m) { m.WinCurrentLevel(1); });
}

void GameFlowHooks::AfterWin(bool nextPalette)
{
    With<SoundManager>("SoundManager", "TryPlay Win", [](SoundManager& m) { m.TryPlay("Win"); });
    // The sound request comes first and does not depend on the flag, which the game manager fills
    // from generateRandomColorPalette.
    if (nextPalette) With<ColorManager>("ColorManager", "NextPalette", [](ColorManager& m) { m.NextPalette(); });
}

void GameFlowHooks::Lost()
{
    With<LevelsManager>("LevelsManager", "LoseCurrentLevel", [](LevelsManager& m) { m.LoseCurrentLevel(); });
}

void GameFlowHooks::AfterLose()
{
    With<SoundManager>("SoundManager", "TryPlay Lose", [](SoundManager& m) { m.TryPlay("Lose"); });
}

void GameFlowHooks::Restarting()
{
    With<LevelsManager>("LevelsManager", "EndCurrentLevel", [](LevelsManager& m) { m.EndCurrentLevel(); });
}

} // namespace Loomwork::Core
