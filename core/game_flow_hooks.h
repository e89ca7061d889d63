#pragma once
// The calls the game manager makes into the progress, economy and presentation modules at fixed
// points of a level. Each goes to the module manager's static Instance; a manager that is not set
// up (a level scene opened without the root manager) is skipped, with a debug line.
//
// Tools and tests may replace the hooks of a game manager (GameManager::SetHooks) with a subclass.

namespace Loomwork::Core {

class GameFlowHooks {
public:
    virtual ~GameFlowHooks() = default;

    // Before the state becomes PreGame: scores reset, then the wallets' per-game amounts.
    virtual void Created();
    // Before the state becomes InGame: the per-game amounts again, then the level starts.
    virtual void Started();
    // Before the state becomes Win: the level is won with one star.
    virtual void Won();
    // After the WinGame broadcast: the "Win" sound, then the next palette when asked for.
    virtual void AfterWin(bool nextPalette);
    // Before the state becomes Lose: the level is lost.
    virtual void Lost();
    // After the LoseGame broadcast: the "Lose" sound.
    virtual void AfterLose();
    // First step of a restart: the level ends.
    virtual void Restarting();
};

} // namespace Loomwork::Core
