#pragma once
// The runtime: owns every object and scene, runs the lifecycle and the frame loop.

#include "engine/core/game_object.h"
#include "engine/core/program_identity.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

struct RuntimeOptions {
    bool headless = true;
    float headlessFrameTime = 1.0f / 60.0f; // the fixed frame time of headless runs
    std::uint64_t seed = 0x4b6f7276656e64ull;
    // A headless run mixes into SDL's audio device too, whichever driver SDL picks, even its
    // "disk" or "dummy" one (tests of what reaches the device).
    bool deviceAudio = false;
    ProgramIdentity identity{}; // the program's name for its window and its files
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    const RuntimeOptions& options() const { return _options; }
    Time& time() { return _time; }
    const Time& time() const { return _time; }
    Random& random() { return _random; }
    RoutineScheduler& routines() { return _routines; }

    // ---- services ----
    // One instance of T per runtime, made on first use with T(Runtime&); services go after
    // every object, newest first. Physics, rendering, audio, tweens and the like live here.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    // ---- objects ----
    // A new active object, a root of the active scene unless a parent is given. Objects created
    // inside a batch get their callbacks when the batch ends.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A root that belongs to no scene: lookups never see it and scene loads leave it alone
    // (the holder of templates).
    GameObject* CreateDetachedObject(std::string name);
    // Destruction happens at the end of the frame; handles read empty afterwards.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Keeps a root object (and its subtree) across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    std::size_t ObjectCount() const { return _objects.size(); }
    // Counts the calls that marked an object for destruction: unchanged means no object has been
    // marked since (caches of objects check it before they look for destroyed ones).
    std::uint64_t destroyCount() const { return _destroyCount; }

    // Batches: the creation callbacks of components added inside a batch wait until the
    // outermost batch ends, then run all together, in execution order (scene loads, copies).
    void BeginBatch();
    void EndBatch();

    // Every component of class (or interface) T in the open scenes and the survivors, tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);
    GameObject* Find(std::string_view name);

    // ---- scenes ----
    Scene& activeScene();
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    Scene& survivors() { return *_survivors; }
    // Makes an empty scene and, in Single mode, destroys the open scenes (survivors stay).
    Scene& OpenScene(std::string name, int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Called after a scene's objects were created and activated.
    using SceneLoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
    int AddSceneLoadedHandler(SceneLoadedHandler handler);
    void RemoveSceneLoadedHandler(int id);
    void AnnounceSceneLoaded(Scene& scene, LoadSceneMode mode);

    // ---- application ----
    void NotifyFocus(bool focused);
    // Tells every active component that the application quits (once).
    void NotifyQuit();
    bool quitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // ---- the frame ----
    // One whole frame; `frameSeconds` is the real time since the last frame. In this order:
    //   1. input: the platform or the scripted input (hooks().poll)
    //   2. touch: finger down, up and tap events, then per-finger updates (hooks().touch)
    //   3. fixed steps of scaled time while the accumulator holds one: FixedUpdate, then one
    //      physics step and its trigger contacts (hooks().physicsStep)
    //   4. Start of what was created since the last frame, then Update
    //   5. routines resume
    //   6. tweens advance, then their completion actions (hooks().tweens)
    //   7. LateUpdate
    //   8. scene loading advances; a finished load replaces the open scenes (hooks().sceneLoading)
    //   9. render (hooks().render)
    //  10. deferred destruction, the silent audio output catches up (hooks().audio), the stores
    //      flush when written (hooks().flush)
    // Within 3, 4 and 7 lower execution orders run first (execution_order.h).
    void Frame(float frameSeconds);
    // Runs `count` headless frames of the fixed frame time.
    void StepFrames(int count);
    void StepSeconds(float seconds);

    // Hooks later systems plug into the frame (physics, tweens, rendering, stores).
    struct FrameHooks {
        std::function<void()> poll;        // platform or scripted input
        std::function<void()> touch;       // touch library events
        std::function<void()> physicsStep; // one fixed physics step and its contacts
        std::function<void()> tweens;
        std::function<void()> sceneLoading;
        std::function<void()> render;
        std::function<void()> audio; // the silent output mixes up to now
        std::function<void()> flush; // stores
    };
    FrameHooks& hooks() { return _hooks; }

    // ---- watching the tree ----
    // Counts changes of tree order: objects made or destroyed, reparented or reordered among their
    // siblings, roots moved between scenes. Unchanged means every object kept its place.
    std::uint64_t treeVersion() const { return _treeVersion; }
    // Numbers every object of the open scenes and the survivors in tree order (Transform::treePlace),
    // when the tree changed since the last numbering.
    void NumberTree();
    // Told of an object whose components may have started or stopped taking part (activity of the
    // object, with `tree` its whole subtree; enable flags; components added or marked destroyed).
    // One watcher: the renderer keeps its list of drawables by it.
    using ActivityWatch = std::function<void(GameObject& object, bool tree)>;
    void SetActivityWatch(ActivityWatch watch) { _activityWatch = std::move(watch); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& component);
    void Reparent(GameObject& object, Transform* parent, bool keepWorld);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void ActivateTree(GameObject& root);
    void DeactivateTree(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    // Handles to the components of every active object of the open scenes and the survivors.
    std::vector<Ref<Component>> ActiveComponents();
    void StartPending();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DetachRoot(GameObject& object);
    // The per-frame phases, each with its own list per execution order.
    static constexpr std::size_t FixedPhase = 0, UpdatePhase = 1, LatePhase = 2;
    void RunUpdates(std::size_t phase, void (Component::*callback)());
    // Its slot in that phase's list empties (the class does not override the callback); the
    // lists close up after the destroys.
    void LeavePhase(Component& c, std::size_t phase);
    void LeavePhaseLists(Component& c); // its slots in every phase empty
    void AddRoot(GameObject& object, Scene& scene);
    void TreeChanged() { ++_treeVersion; }
    std::uint32_t Number(Transform& t, std::uint32_t first);
    void ActivityChanged(GameObject& object, bool tree)
    {
        if (_activityWatch) _activityWatch(object, tree);
    }
    template <class F>
    void ForEachObject(F&& f, bool includeInactive);

    std::unordered_map<std::type_index, std::shared_ptr<void>> _services;
    std::vector<std::shared_ptr<void>> _serviceOrder;
    RuntimeOptions _options;
    Time _time;
    Random _random;
    RoutineScheduler _routines;
    FrameHooks _hooks;
    std::uint64_t _treeVersion = 1;
    std::uint64_t _numberedTree = 0;
    ActivityWatch _activityWatch;
    std::uint64_t _nextObjectId = 1;
    std::uint64_t _nextSequence = 1;
    std::unordered_map<std::uint64_t, std::shared_ptr<GameObject>> _objects;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _survivors;
    std::map<int, std::array<std::vector<Component*>, 3>> _byOrder; // per execution order, per phase
    bool _phaseListsHaveGaps = false;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::uint64_t _destroyCount = 0;
    std::vector<Ref<Component>> _destroyComponents;
    int _batchDepth = 0;
    std::vector<Ref<Component>> _batchComponents;
    std::vector<std::pair<int, SceneLoadedHandler>> _sceneLoaded;
    int _nextHandlerId = 1;
    double _fixedAccumulator = 0;
    bool _quitRequested = false;
    bool _quitNotified = false;
};

template <class T>
T& Runtime::Service()
{
    auto key = std::type_index(typeid(T));
    if (auto it = _services.find(key); it != _services.end()) return *static_cast<T*>(it->second.get());
    auto service = std::make_shared<T>(*this);
    T& ref = *service;
    _services.emplace(key, service);
    _serviceOrder.push_back(std::move(service));
    return ref;
}

template <class T>
T* Runtime::FindService() const
{
    auto it = _services.find(std::type_index(typeid(T)));
    return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class F>
void Runtime::ForEachObject(F&& f, bool includeInactive)
{
    auto walk = [&](Scene& scene) {
        auto roots = scene._roots;
        for (GameObject* root : roots) root->ForEachInTree(f, includeInactive);
    };
    for (auto& scene : _scenes) walk(*scene);
    walk(*_survivors);
}

template <class T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive)
{
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>())
                if (includeInactive || dynamic_cast<Component*>(t)->enabled()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive)
{
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

} // namespace Engine
