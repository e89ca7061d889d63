/*
 * Runs asynchronous scene loads as a queue, moving the front load one stage forward per call of
 * the runtime's sceneLoading hook. Later loads wait until the front one is activated or fails, so
 * a load held back by allowSceneActivation holds up those behind it too. LoadScene bypasses the
 * queue and the preload stage, reading and activating in one call. Both ways meet in Activate, and
 * the scene is announced after it returns.
 */
#include "engine/content/scene_manager.h"

#include "engine/content/asset_database.h"
#include "engine/content/content_file.h"
#include "engine/content/content_settings.h"
#include "engine/content/object_builder.h"
#include "engine/content/templates.h"
#include "engine/core/runtime.h"

namespace Engine {

using nlohmann::json;

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime)
{
    _runtime.hooks().sceneLoading = [this] { Advance(); };
}

// The hook captured this, so it must be cleared before the manager goes away.
SceneManager::~SceneManager() { _runtime.hooks().sceneLoading = nullptr; }

const std::vector<std::string>& SceneManager::buildScenes()
{
    return _runtime.Service<ContentSettings>().buildScenes();
}

// Makes an operation that never enters the queue. It is done from the start, so a caller polling
// isDone() does not wait for it.
std::shared_ptr<AsyncOperation> SceneManager::Failed(std::string name)
{
    auto operation = std::make_shared<AsyncOperation>();
    operation->_sceneName = std::move(name);
    operation->_done = true;
    operation->_failed = true;
    return operation;
}

// An empty result means the index was out of range and has been reported. With 3 scenes in the
// list, 0 to 2 are valid and 3 is not.
std::string SceneManager::NameOfIndex(int buildIndex)
{
    auto& scenes = buildScenes();
    if (buildIndex >= 0 && std::size_t(buildIndex) < scenes.size()) return scenes[std::size_t(buildIndex)];
    auto file = ResolveContentFile(_runtime, "build.json");
    _runtime.Service<ContentProblems>().Report({file ? file->display : "build.json", "", "", "",
                                                "build index " + std::to_string(buildIndex) +
                                                    " is outside the build list (" + std::to_string(scenes.size()) +
                                                    " scenes)"});
    return {};
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    Load load{std::make_shared<AsyncOperation>(), mode, -1, {}, 0};
    load.operation->_sceneName = std::string(name);
    // Names are checked at once, so a bad one fails before any frame passes.
    if (!ResolveContent(_runtime, ContentKind::Scene, name)) return Failed(std::string(name));
    load.buildIndex = _runtime.Service<ContentSettings>().BuildIndex(name);
    // Copied before the move below, which leaves load.operation null.
    auto operation = load.operation;
    _queue.push_back(std::move(load));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode)
{
    std::string name = NameOfIndex(buildIndex);
    if (name.empty()) return Failed(std::string("#").append(std::to_string(buildIndex)));
    return LoadSceneAsync(name, mode);
}

std::optional<SceneFile> ReadSceneFile(Runtime& runtime, std::string_view name)
{
    auto file = ResolveContent(runtime, ContentKind::Scene, name);
    if (!file) return std::nullopt;
    auto data = ReadContentJson(runtime, *file);
    if (!data) return std::nullopt;
    auto& problems = runtime.Service<ContentProblems>();
    if (!data->is_object() || !data->contains("objects")) {
        problems.Report({file->display, "", "", "", "expected {\"objects\": [...]}"});
        return std::nullopt;
    }
    // Unknown keys are reported but do not stop the load; a missing "objects" does.
    for (auto& [key, value] : data->items())
        if (key != "objects") problems.Report({file->display, "", "", key, "unknown field (known: objects)"});
    return SceneFile{file->display, std::move((*data)["objects"])};
}

// objectList is true where whole objects are listed: the top list and any "children" below it.
// There, "template" counts even beside other keys, so {"template": "Coin", "name": "A"} loads
// Coin. Elsewhere, as inside "components", only an object with that single key is taken as a
// reference. Load results are ignored, so a failure here does not stop the scene load.
void SceneManager::Preload(const json& value, bool objectList)
{
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("asset") && value["asset"].is_string())
            _runtime.Service<AssetDatabase>().Load(value["asset"].get<std::string>());
        if ((value.size() == 1 || objectList) && value.contains("template") && value["template"].is_string())
            _runtime.Service<Templates>().Load(value["template"].get<std::string>());
        for (auto& [key, item] : value.items()) Preload(item, objectList && key == "children");
    } else if (value.is_array()) {
        for (auto& item : value) Preload(item, objectList);
    }
}

Scene& SceneManager::Activate(Load& load)
{
    // BuildObjects is not told which scene to fill, so the scene has to be opened before it runs.
    Scene& scene = _runtime.OpenScene(load.operation->_sceneName, load.buildIndex, load.mode);
    BuildObjects(_runtime, load.file.display, load.file.objects);
    load.file.objects = json();
    load.operation->_progress = 1;
    // Set before the caller announces the scene, so loaded handlers already see the operation as
    // done.
    load.operation->_done = true;
    return scene;
}

void SceneManager::Advance()
{
    if (_queue.empty()) return;
    Load& load = _queue.front();
    auto& operation = *load.operation;
    switch (load.stage) {
    case 0:
        if (auto file = ReadSceneFile(_runtime, operation._sceneName)) {
            load.file = std::move(*file);
        } else {
            // The flags are set before pop_front, which destroys load and may release the last
            // owner of operation.
            operation._done = operation._failed = true;
            _queue.pop_front();
            return;
        }
        operation._progress = 0.45f;
        load.stage = 1;
        return;
    case 1:
        Preload(load.file.objects, true);
        operation._progress = 0.9f;
        load.stage = 2;
        return;
    default: {
        // The load stays at the front in the same stage, so the flag is tested again on the next
        // call.
        if (!operation.allowSceneActivation) return;
        // Taken out of the queue before activation, so code that runs meanwhile can queue loads,
        // and IsLoading() no longer counts this one. After pop_front, load is dangling and only
        // active may be used.
        Load active = std::move(load);
        _queue.pop_front();
        Scene& scene = Activate(active);
        _runtime.AnnounceSceneLoaded(scene, active.mode);
    }
    }
}

Scene* SceneManager::LoadScene(std::string_view name, LoadSceneMode mode)
{
    // Read before anything is opened, so a failure returns with the current scenes untouched.
    auto file = ReadSceneFile(_runtime, name);
    if (!file) return nullptr;
    // Nobody outside sees this operation; it exists because Activate takes the scene name from it
    // and marks it done.
    Load load{std::make_shared<AsyncOperation>(), mode, -1, std::move(*file), 0};
    load.operation->_sceneName = std::string(name);
    load.buildIndex = _runtime.Service<ContentSettings>().BuildIndex(name);
    Scene& scene = Activate(load);
    _runtime.AnnounceSceneLoaded(scene, mode);
    return &scene;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode)
{
    std::string name = NameOfIndex(buildIndex);
    return name.empty() ? nullptr : LoadScene(name, mode);
}

} // namespace Engine
