#pragma once
// The framework's root object: lives across scenes, applies the run-wide settings, sets up and
// saves the framework managers below it, reports scene loads and offers the debug reload key
// (left Shift + R).

#include "core/loomwork_settings.h"
#include "core/setup.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"

#include <memory>
#include <vector>

namespace Loomwork::Core {

class LoomworkManager : public Engine::Component {
    KORVEND_COMPONENT(LoomworkManager)
public:
    // The one live manager; null before the first one is created.
    static Engine::InstanceRef<LoomworkManager> Instance;
    // Run-wide debug log lines and debug keys; false until a manager applies its settings.
    static bool DebugMode() { return _debugMode; }
    static bool DebugControl() { return _debugControl; }
    // For tools and tests that run framework parts without a manager.
    static void SetDebugFlags(bool mode, bool control)
    {
        _debugMode = mode;
        _debugControl = control;
    }

    int frameRate = 60;
    bool debugMode = true; // both forced on by the program's --debug
    bool debugControl = true;

    // The "Settings" asset, loaded on first use; null, with an error line on every read, when
    // there is none.
    std::shared_ptr<LoomworkSettings> Settings();
    // Asks the scene loader to reload the current scene and broadcasts the request at once.
    void ReloadCurrentScene();
    // Saves every saving manager below this one, then broadcasts Save.
    void Save();
    // Opens the settings' privacy-policy address in the system browser.
    void OpenPrivacyPolicy();

    // The managers collected at creation, in tree order; fixed for the run.
    std::vector<ISetup*> Setups() const;
    std::vector<ISave*> Saves() const;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Root; }
    void Describe(Engine::FieldVisitor& v) override
    {
        v("frameRate", frameRate)("debugMode", debugMode)("debugControl", debugControl);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void ApplySettings();
    void SetupLoomwork();
    void OnSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);
    bool IsLive() const { return Instance == this; }

    static inline bool _debugMode = false;
    static inline bool _debugControl = false;

    std::vector<Engine::Ref<ISetup>> _setups;
    std::vector<Engine::Ref<ISave>> _saves;
    std::shared_ptr<LoomworkSettings> _settings;
    int _sceneLoadedHandler = 0;
};

} // namespace Loomwork::Core
