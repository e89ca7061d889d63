#pragma once
// Scene loading by name (`content/scenes/<Name>.json`) or by build index (`content/build.json`).
//
// An asynchronous load is driven by the frame's scene-loading step and takes three frames:
// the file is read and parsed (progress 0.45), the templates and assets it uses are loaded
// (progress 0.9), then, once `allowSceneActivation` is set, the scene is activated: the open
// scenes are replaced (survivors stay), its objects are built in one batch, the operation is done
// (progress 1) and the scene-loaded handlers are told. Loads queue up and activate in order.
// A load that cannot happen (bad name, missing or broken file) is reported and is done at once
// with `failed()` set; the open scenes stay.

#include "engine/core/scene.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

struct SceneFile {
    std::string display;    // "content/scenes/Game.json"
    nlohmann::json objects; // the list of objects
};
// Reads and checks the top of `content/scenes/<name>.json`; reports and gives nothing when it
// cannot be used.
std::optional<SceneFile> ReadSceneFile(Runtime& runtime, std::string_view name);

class AsyncOperation {
public:
    // 0 to 0.9 while loading, 1 once activated.
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // Done without loading anything (the reason was written as an error).
    bool failed() const { return _failed; }
    const std::string& sceneName() const { return _sceneName; }
    // While false, a load stops at 0.9 and waits.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string _sceneName;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    // Loads and activates at once; null on failure. Destroys the open scenes on the spot, so call
    // it from tools, tests and start-up only, never from a component's per-frame calls.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);

    const std::vector<std::string>& buildScenes();
    int sceneCountInBuildSettings() { return int(buildScenes().size()); }
    bool IsLoading() const { return !_queue.empty(); }

private:
    struct Load {
        std::shared_ptr<AsyncOperation> operation;
        LoadSceneMode mode;
        int buildIndex;
        SceneFile file;
        int stage = 0;
    };

    void Advance();
    void Preload(const nlohmann::json& value, bool objectList);
    Scene& Activate(Load& load);
    std::shared_ptr<AsyncOperation> Failed(std::string name);
    std::string NameOfIndex(int buildIndex);

    Runtime& _runtime;
    std::deque<Load> _queue;
};

} // namespace Engine
