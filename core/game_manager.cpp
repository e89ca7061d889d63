/*
 * Runs the state machine of a level. Starting, winning and losing each check the current state,
 * call the hook that updates the other modules, store and broadcast the new state, then broadcast
 * the matching action; winning and losing finish with a second hook. Listeners therefore hear of a
 * change after the first hook has run. Pausing is a separate flag that leaves the state alone, and
 * a restart skips the state check.
 */
#include "core/game_manager.h"

#include "core/loomwork_manager.h"
#include "core/loomwork_time_manager.h"
#include "core/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/report_sections.h"

#include <string>

namespace Loomwork::Core {

Engine::InstanceRef<GameManager> GameManager::Instance;

void GameManager::Awake()
{
    Instance = this;
    AddReportSections(runtime());
    // Runs before the PreGame broadcast, so its listeners are called after the score and wallet
    // resets.
    _hooks->Created();
    // The held state starts as None, so this counts as a change and is broadcast.
    SetCurrentState(GameState::PreGame);
}

void GameManager::SetCurrentState(GameState state)
{
    if (state == _currentState) return;
    // Stored before the broadcast, so a listener that reads CurrentState already gets the new
    // value.
    _currentState = state;
    GameStateEvent::Trigger(state, true);
}

void GameManager::SetPause(bool pause)
{
    // A repeated request stops here, so it neither touches the time scale nor sends a second
    // action.
    if (_isPaused == pause) return;
    _isPaused = pause;
    float scale = pause ? 0.0f : 1.0f;
    if (LoomworkTimeManager::Instance) {
        LoomworkTimeManager::Instance->SetTimeScale(scale);
    } else {
        // A level scene opened on its own still pauses.
        Engine::Log::Warning("No LoomworkTimeManager is set up: the time scale is set directly");
        runtime().time().timeScale = scale;
    }
    GameActionEvent::Trigger(pause ? GameAction::Pause : GameAction::UnPause, true);
}

void GameManager::StartGame()
{
    if (_currentState != GameState::PreGame) {
        Engine::Log::Warning("Can't Start, the game has already been started || Lost || Won");
        return;
    }
    _hooks->Started();
    SetCurrentState(GameState::InGame);
    GameActionEvent::Trigger(GameAction::StartGame, true);
}

void GameManager::WinGame()
{
    if (_currentState != GameState::InGame) {
        Engine::Log::Warning("Can't Win, the game hasn't started yet || Lost");
        return;
    }
    _hooks->Won();
    SetCurrentState(GameState::Win);
    GameActionEvent::Trigger(GameAction::WinGame, true);
    _hooks->AfterWin(generateRandomColorPalette);
}

void GameManager::Lose()
{
    if (_currentState != GameState::InGame) {
        Engine::Log::Warning("Can't Lose, the game hasn't started yet || Won");
        return;
    }
    _hooks->Lost();
    SetCurrentState(GameState::Lose);
    GameActionEvent::Trigger(GameAction::LoseGame, true);
    _hooks->AfterLose();
}

void GameManager::RestartGame()
{
    _hooks->Restarting();
    // A restart from a paused level sends UnPause here; if the level was not paused, this does
    // nothing.
    SetPause(false);
    Modules::SceneLoaderSystem::ReloadActiveScene(runtime());
}

void GameManager::SetHooks(std::unique_ptr<GameFlowHooks> hooks)
{
    // The pointer is never left null, which is why the hook calls need no check.
    _hooks = hooks ? std::move(hooks) : std::make_unique<GameFlowHooks>();
}

void GameManager::Update()
{
    if (!LoomworkManager::DebugControl()) return;
    auto& input = runtime().Service<Engine::Input>();
    if (!input.GetKey(Engine::Key::LeftShift)) return;
    // The else chain allows one action per frame: with S and W pressed in the same frame, only
    // StartGame is called.
    if (input.GetKeyDown(Engine::Key::S)) StartGame();
    else if (input.GetKeyDown(Engine::Key::W)) WinGame();
    else if (input.GetKeyDown(Engine::Key::L)) Lose();
}

void GameManager::OnApplicationFocus(bool focused)
{
    // Only a running level is paused, and regaining focus does not resume it here.
    if (!focused && autoPauseOnLoseFocus && _currentState == GameState::InGame) SetPause(true);
}

void GameManager::OnDestroy()
{
    // If a newer manager has already taken Instance, this one must clear neither that reference
    // nor the report sections the newer one uses.
    if (Instance != this) return;
    Instance = nullptr;
    // The root manager keeps the sections for the run; without one they go with the scene.
    if (!LoomworkManager::Instance) RemoveReportSections(runtime());
}

void GameManager::AddReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    // Captures nothing and looks up Instance each time it is called, so the section can outlive
    // any one manager.
    sections.Add("state", [] {
        return nlohmann::json(std::string(ToString(Instance ? Instance->CurrentState() : GameState::None)));
    });
    sections.Add("paused", [] { return nlohmann::json(Instance && Instance->IsPaused()); });
}

void GameManager::RemoveReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    sections.Remove("state");
    sections.Remove("paused");
}

} // namespace Loomwork::Core
