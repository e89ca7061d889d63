#pragma once
// The state of the game in the current level scene: PreGame on creation, InGame on StartGame,
// then Win or Lose. Pauses through the time manager, restarts by reloading the scene, and
// announces every change on the game state and action channels. Debug keys (with the framework's
// debug control, left Shift held): S starts, W wins, L loses.

#include "core/game_flow_hooks.h"
#include "core/game_state.h"
#include "engine/core/component.h"

#include <memory>

namespace Engine {
class Runtime;
}

namespace Loomwork::Core {

class GameManager : public Engine::Component {
    KORVEND_COMPONENT(GameManager)
public:
    // The most recently created game manager; cleared when it is destroyed.
    static Engine::InstanceRef<GameManager> Instance;

    bool autoPauseOnLoseFocus = true;
    bool generateRandomColorPalette = true;

    GameState CurrentState() const { return _currentState; }
    // Stores and broadcasts a different state; the held one changes nothing.
    void SetCurrentState(GameState state);
    bool IsPaused() const { return _isPaused; }
    void SetPause(bool pause);
    void Pause() { SetPause(true); }
    void UnPause() { SetPause(false); }

    // Refused, with a warning, outside their starting state (PreGame; InGame; InGame).
    virtual void StartGame();
    virtual void WinGame();
    virtual void Lose();
    // Ends the level, resumes time and reloads the scene, whatever the state.
    virtual void RestartGame();

    // Replaces the calls into other modules; takes effect for calls made after it, so set it
    // before the manager is created to catch the creation hook. Null restores the real ones.
    void SetHooks(std::unique_ptr<GameFlowHooks> hooks);

    // The report's "state" (the state's name, "None" without a manager) and "paused".
    static void AddReportSections(Engine::Runtime& runtime);
    static void RemoveReportSections(Engine::Runtime& runtime);

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Managers; }
    void Describe(Engine::FieldVisitor& v) override
    {
        v("autoPauseOnLoseFocus", autoPauseOnLoseFocus)("generateRandomColorPalette", generateRandomColorPalette);
    }

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

private:
    GameState _currentState = GameState::None;
    bool _isPaused = false;
    std::unique_ptr<GameFlowHooks> _hooks = std::make_unique<GameFlowHooks>();
};

} // namespace Loomwork::Core
