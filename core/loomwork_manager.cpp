/*
 * Keeps one manager alive across scenes and routes engine callbacks through it. Awake claims
 * Instance, publishes the frame rate and debug flags, then gathers the child managers and sets
 * them up. From then on scene loads, focus changes and quitting become GameActionEvent triggers
 * and saves over the gathered lists. A duplicate never becomes live, so the IsLive checks keep it
 * from saving, registering handlers or clearing shared state on its way out.
 */
#include "core/loomwork_manager.h"

#include "core/game_manager.h"
#include "core/game_state.h"
#include "core/loomwork_time_manager.h"
#include "core/scene_loader.h"
#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/run_flags.h"

#include <string>

namespace Loomwork::Core {
namespace {

constexpr const char* SettingsName = "Settings";
constexpr const char* SettingsMissing =
    "Settings Not found in resources folder!, please insure you have the Loomwork settings in the resources folder";

const char* ModeName(Engine::LoadSceneMode mode)
{
    return mode == Engine::LoadSceneMode::Single ? "Single" : "Additive";
}

} // namespace

Engine::InstanceRef<LoomworkManager> LoomworkManager::Instance;

void LoomworkManager::Awake()
{
    // A second manager, for example one authored in a scene that is loaded again, destroys its
    // whole object here. It returns before touching the settings, the events or Instance, so the
    // first manager carries on undisturbed.
    if (Instance && Instance != this) {
        runtime().Destroy(&gameObject());
        return;
    }
    // Claimed before the setup below, so a child manager that reads Instance from its own Setup
    // already finds it.
    Instance = this;
    runtime().DontDestroyOnLoad(&gameObject());
    ApplySettings();
    SetupLoomwork();
}

void LoomworkManager::ApplySettings()
{
    runtime().time().targetFrameRate = frameRate;
    // The run flag can only switch the flags on: an authored false becomes true under it, while an
    // authored true stays true without it.
    bool forced = runtime().Service<Engine::RunFlags>().debug;
    SetDebugFlags(debugMode || forced, debugControl || forced);
}

void LoomworkManager::SetupLoomwork()
{
    // Both resets come before any Setup call, so they cannot undo what a manager does with these
    // events while it is being set up.
    GameStateEvent::Reset();
    GameActionEvent::Reset();

    // A missing asset is logged but does not stop the setup; Settings() tries the load again on
    // later calls.
    _settings = runtime().Service<Engine::AssetDatabase>().Load<LoomworkSettings>(SettingsName);
    if (!_settings) Engine::Log::Error(SettingsMissing);

    // The time manager belongs on this object; one left out would leave pausing without an owner.
    if (!gameObject().GetComponent<LoomworkTimeManager>()) gameObject().AddComponent<LoomworkTimeManager>();

    _setups.clear();
    _saves.clear();
    // Collected after the time manager is ensured, so one that was just added can be found here
    // and receive its Setup call like the others.
    for (ISetup* setup : gameObject().GetComponentsInChildren<ISetup>(true)) _setups.emplace_back(setup);
    for (ISave* save : gameObject().GetComponentsInChildren<ISave>(true)) _saves.emplace_back(save);

    GameManager::AddReportSections(runtime());

    // Runs only once both lists are complete, so a Setup that asks the manager for Setups() or
    // Saves() sees all of them. The check skips a manager that was destroyed in the meantime.
    for (auto& setup : _setups)
        if (setup) setup->Setup(*this);
}

std::shared_ptr<LoomworkSettings> LoomworkManager::Settings()
{
    // Only a successful load is cached. While the asset is missing, each call searches for it
    // again.
    if (!_settings) _settings = runtime().Service<Engine::AssetDatabase>().Load<LoomworkSettings>(SettingsName);
    if (!_settings) Engine::Log::Error(SettingsMissing);
    return _settings;
}

void LoomworkManager::ReloadCurrentScene()
{
    Modules::SceneLoaderSystem::ReloadActiveScene(runtime());
    GameActionEvent::Trigger(GameAction::ReloadCurrentScene, true);
}

void LoomworkManager::Save()
{
    if (DebugMode()) Engine::Log::Info("<color=White>Save</color>");
    for (auto& save : _saves)
        if (save) save->Save();
    GameActionEvent::Trigger(GameAction::Save, true);
}

void LoomworkManager::OpenPrivacyPolicy()
{
    // Settings() has already logged its own error when this is null; the warning adds which action
    // was dropped.
    auto settings = Settings();
    if (!settings) {
        Engine::Log::Warning("No privacy policy to open: the Settings asset is missing");
        return;
    }
    runtime().Service<Engine::Application>().OpenUrl(settings->PrivacyPolicy());
}

// Builds a new list of raw pointers on each call and leaves out managers that are gone, so it can
// be shorter than the stored one. The pointers do not own anything and should not be kept.
std::vector<ISetup*> LoomworkManager::Setups() const
{
    std::vector<ISetup*> out;
    for (auto& setup : _setups)
        if (setup) out.push_back(setup.Get());
    return out;
}

std::vector<ISave*> LoomworkManager::Saves() const
{
    std::vector<ISave*> out;
    for (auto& save : _saves)
        if (save) out.push_back(save.Get());
    return out;
}

void LoomworkManager::OnEnable()
{
    // Zero means that no handler is registered. Testing it keeps a repeated enable from adding a
    // second handler, which would report each scene load twice.
    if (!IsLive() || _sceneLoadedHandler) return;
    _sceneLoadedHandler = runtime().AddSceneLoadedHandler(
        [this](Engine::Scene& scene, Engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

void LoomworkManager::OnDisable()
{
    // The handler captures this, so it has to be removed before the object goes away. Clearing the
    // id lets the next OnEnable register again.
    if (!_sceneLoadedHandler) return;
    runtime().RemoveSceneLoadedHandler(_sceneLoadedHandler);
    _sceneLoadedHandler = 0;
}

void LoomworkManager::OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode)
{
    if (DebugMode())
        Engine::Log::Info("On Scene Loaded <color=White>" + scene.name() + "</color> load mode => " + ModeName(mode));
    GameActionEvent::Trigger(GameAction::SceneLoaded, false);
}

void LoomworkManager::Update()
{
    if (!IsLive() || !DebugControl()) return;
    auto& input = runtime().Service<Engine::Input>();
    if (input.GetKey(Engine::Key::LeftShift) && input.GetKeyDown(Engine::Key::R)) ReloadCurrentScene();
}

void LoomworkManager::OnApplicationFocus(bool focused)
{
    if (!IsLive()) return;
    GameActionEvent::Trigger(focused ? GameAction::RegainFocus : GameAction::LostFocus, false);
    // Losing focus saves as well as quitting does, so progress is kept even if the program is
    // ended while in the background. The LostFocus trigger comes first.
    if (!focused) Save();
}

void LoomworkManager::OnApplicationQuit()
{
    if (IsLive()) Save();
}

void LoomworkManager::OnDestroy()
{
    // A duplicate being destroyed must leave Instance and the report sections alone, because they
    // belong to the live manager.
    if (!IsLive()) return;
    Instance = nullptr;
    GameManager::RemoveReportSections(runtime());
}

} // namespace Loomwork::Core
