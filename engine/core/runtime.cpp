/*
 * Owns the game objects and scenes, and drives everything that happens to them in a frame. Objects
 * are held in _objects, while scenes and transforms link them by raw pointer, so unlinking has to
 * come before erasing. A component is registered, awakened and enabled, started at a later
 * StartPending, updated through per-order phase lists, and finally disabled and destroyed. Destroy
 * only marks and queues; ProcessDestroyQueue does the work at the end of a frame, when a scene
 * replaces the others, and at shutdown. User callbacks can change the tree at many points, hence
 * the copied lists, the Ref handles and the repeated checks.
 */
#include "engine/core/runtime.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The survivors' scene is kept apart from _scenes, so OpenScene does not clear it and activeScene
// does not return it.
Runtime::Runtime(RuntimeOptions options)
    : _options(options), _random(options.seed), _routines(*this),
      _survivors(std::make_unique<Scene>("DontDestroyOnLoad", -1))
{
}

Runtime::~Runtime()
{
    // Components get their disable and destroy callbacks, so that listeners they registered
    // elsewhere are removed before the objects go.
    std::vector<GameObject*> roots;
    for (auto& scene : _scenes) roots.insert(roots.end(), scene->_roots.begin(), scene->_roots.end());
    roots.insert(roots.end(), _survivors->_roots.begin(), _survivors->_roots.end());
    for (GameObject* root : roots) Destroy(root);
    // Picks up objects made by CreateDetachedObject that were never attached: with neither parent
    // nor scene, no root list leads to them.
    for (auto& [id, object] : _objects)
        if (!object->_transform.parent() && !object->_scene) Destroy(object.get());
    ProcessDestroyQueue();
    _objects.clear();
    // Ends the routines without an owner; those of components were stopped as their objects were
    // destroyed. This comes before the services are cleared.
    _routines.StopAll(nullptr);
    _services.clear();
    while (!_serviceOrder.empty()) _serviceOrder.pop_back();
}

// ---- objects ----

GameObject* Runtime::CreateObject(std::string name, Transform* parent)
{
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->_id = _nextObjectId++;
    // Taken before the shared pointer is moved into _objects, which keeps the object alive from
    // then on.
    GameObject* raw = object.get();
    _objects.emplace(raw->_id, std::move(object));
    TreeChanged();
    if (parent) {
        raw->_transform._parent = parent;
        parent->_children.push_back(&raw->_transform);
    } else {
        AddRoot(*raw, activeScene());
    }
    return raw;
}

// The object gets neither a parent nor a scene, so walks that begin at scene roots do not reach it
// until it is attached.
GameObject* Runtime::CreateDetachedObject(std::string name)
{
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->_id = _nextObjectId++;
    GameObject* raw = object.get();
    _objects.emplace(raw->_id, std::move(object));
    TreeChanged();
    return raw;
}

void Runtime::AddRoot(GameObject& object, Scene& scene)
{
    object._scene = &scene;
    scene._roots.push_back(&object);
    TreeChanged();
}

// Together with AddRoot this keeps _scene in step with the root lists: it is set while the object
// is listed as a root and null otherwise.
void Runtime::DetachRoot(GameObject& object)
{
    if (!object._scene) return;
    auto& roots = object._scene->_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), &object), roots.end());
    object._scene = nullptr;
    TreeChanged();
}

// Puts the component in the list of every phase and remembers its position in each, so that
// LeavePhase can find it without a search. Inside a batch, Awake and OnEnable are put off until
// EndBatch.
void Runtime::Register(Component& c)
{
    c._sequence = _nextSequence++;
    auto& phases = _byOrder[c.ExecutionOrder()];
    for (std::size_t p = 0; p < phases.size(); ++p) {
        c._phaseSlots[p] = phases[p].size();
        phases[p].push_back(&c);
    }
    ActivityChanged(*c._object, false);
    if (_batchDepth > 0) {
        c._inBatch = true;
        _batchComponents.emplace_back(&c);
    } else if (c._object->activeInHierarchy()) {
        EnableComponent(c);
    }
}

// Calls Awake once in a component's life, then OnEnable if it is enabled. A disabled component on
// an active object is therefore still awakened, and its Start stays pending.
void Runtime::EnableComponent(Component& c)
{
    if (c._inBatch || c._destroyPending || !c._object->activeInHierarchy()) return;
    if (!c._awakened) {
        // Set before Awake runs, so that a nested call caused by Awake does not awaken the
        // component again.
        c._awakened = true;
        _pendingStart.emplace_back(&c);
        c.Awake();
    }
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // hidden its object, or already led to OnEnable through a nested call.
    if (c._enabled && !c._enableCalled && !c._destroyPending && c._object->activeInHierarchy()) {
        c._enableCalled = true;
        c.OnEnable();
    }
}

void Runtime::DisableComponent(Component& c)
{
    // Pairs the callbacks: OnDisable runs only after an OnEnable that has not yet been answered.
    // The flag is cleared first so that a nested call returns here.
    if (!c._enableCalled) return;
    c._enableCalled = false;
    c.OnDisable();
}

namespace {

// Handles to every component of the tree, depth first; a callback may destroy any of them.
std::vector<Ref<Component>> ComponentsOf(GameObject& root, bool includeInactive)
{
    std::vector<Ref<Component>> list;
    root.ForEachInTree(
        [&](GameObject& o) {
            for (auto& c : o.components()) list.emplace_back(c.get());
        },
        includeInactive);
    return list;
}

void SortByExecutionOrder(std::vector<Ref<Component>>& list)
{
    // The sort is stable, so components of equal execution order stay in tree order.
    std::stable_sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        return bool(a) && bool(b) && a->ExecutionOrder() < b->ExecutionOrder();
    });
}

} // namespace

void Runtime::ActivateTree(GameObject& root)
{
    auto list = ComponentsOf(root, false);
    SortByExecutionOrder(list);
    for (auto& c : list)
        if (c) EnableComponent(*c);
}

void Runtime::DeactivateTree(GameObject& root)
{
    // Inactive objects are included because SetActive has already switched the root off by now.
    // The _enableCalled test below picks out the components that were really on.
    auto list = ComponentsOf(root, true);
    for (auto& c : list) {
        if (!c || !c->_enableCalled) continue;
        DisableComponent(*c);
    }
    // A second pass, after every OnDisable, also catches routines that those callbacks started.
    for (auto& c : list)
        if (c) _routines.StopAll(c.Get());
}

void Runtime::SetActive(GameObject& object, bool active)
{
    if (object._activeSelf == active) return;
    bool was = object.activeInHierarchy();
    object._activeSelf = active;
    bool now = object.activeInHierarchy();
    // Under an inactive parent, only the object's own flag changes. Its components hear nothing
    // until the parent is activated.
    if (was == now) return;
    ActivityChanged(object, true);
    if (now) ActivateTree(object);
    else DeactivateTree(object);
}

void Runtime::SetEnabled(Component& c, bool enabled)
{
    if (c._enabled == enabled) return;
    c._enabled = enabled;
    ActivityChanged(*c._object, false);
    if (!c._object->activeInHierarchy()) return;
    if (enabled) EnableComponent(c);
    else DisableComponent(c);
}

void Runtime::Reparent(GameObject& object, Transform* parent, bool keepWorld)
{
    Transform& t = object._transform;
    // World values are read before the links change, since they depend on the old parent. The home
    // scene is also read early, because DetachRoot clears _scene.
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    Vec3 scale = t.lossyScale();
    bool was = object.activeInHierarchy();
    Scene* homeScene = object.scene();
    TreeChanged();

    if (t._parent) {
        auto& siblings = t._parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
    } else {
        DetachRoot(object);
    }
    t._parent = parent;
    if (parent) parent->_children.push_back(&t);
    else AddRoot(object, homeScene ? *homeScene : activeScene());

    if (keepWorld) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
        // Divides the old world scale by the new parent's, axis by axis: 2 under a parent scale of
        // 4 gives a local 0.5. A zero parent axis keeps the world value instead of dividing by
        // zero.
        auto safe = [](float v, float s) { return s != 0 ? v / s : v; };
        t._localScale = {safe(scale.x, parentScale.x), safe(scale.y, parentScale.y), safe(scale.z, parentScale.z)};
    }
    t.Touch();

    bool now = object.activeInHierarchy();
    if (was == now) return;
    if (now) ActivateTree(object);
    else DeactivateTree(object);
}

void Runtime::NumberTree()
{
    // The numbers hold as long as the tree version does not change, so repeated calls cost
    // nothing.
    if (_numberedTree == _treeVersion) return;
    std::uint32_t next = 0;
    auto walk = [&](Scene& scene) {
        for (GameObject* root : scene._roots) next += Number(root->_transform, next);
    };
    for (auto& scene : _scenes) walk(*scene);
    walk(*_survivors);
    _numberedTree = _treeVersion;
}

// Numbers a subtree parent first and returns its size. A transform with two leaf children and
// first 0 gets {0, 3}, and the leaves get {1, 1} and {2, 1}; a subtree thus covers the places from
// first up to, but not including, first + count.
std::uint32_t Runtime::Number(Transform& t, std::uint32_t first)
{
    std::uint32_t count = 1;
    for (Transform* child : t._children) count += Number(*child, first + count);
    t._treePlace = {first, count, _treeVersion};
    return count;
}

void Runtime::BeginBatch() { ++_batchDepth; }

void Runtime::EndBatch()
{
    // An EndBatch without a BeginBatch is ignored. With nested batches, only the outermost end
    // enables the components.
    if (_batchDepth == 0) return;
    if (--_batchDepth > 0) return;
    auto list = std::move(_batchComponents);
    _batchComponents.clear();
    // All flags are cleared before the first callback, because EnableComponent refuses a component
    // still in a batch and one Awake may activate the object of another.
    for (auto& c : list)
        if (c) c->_inBatch = false;
    SortByExecutionOrder(list);
    for (auto& c : list)
        if (c) EnableComponent(*c);
}

void Runtime::Destroy(GameObject* object)
{
    if (!object || object->_destroyPending) return;
    ++_destroyCount;
    // Marking the whole subtree means that a later Destroy of a child returns early; the queued
    // root takes the child with it.
    object->ForEachInTree([](GameObject& o) { o._destroyPending = true; }, true);
    _destroyObjects.emplace_back(object);
}

void Runtime::Destroy(Component* component)
{
    if (!component || component->_destroyPending) return;
    // From here on RunUpdates and EnableComponent skip the component, though OnDisable and
    // OnDestroy wait for the queue.
    component->_destroyPending = true;
    _destroyComponents.emplace_back(component);
    ActivityChanged(*component->_object, false);
}

void Runtime::DontDestroyOnLoad(GameObject* object)
{
    if (!object) return;
    if (object->_transform.parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->Path() + "'");
        return;
    }
    // The object must leave its old root list first, as AddRoot only appends and would leave it in
    // both scenes.
    DetachRoot(*object);
    AddRoot(*object, *_survivors);
}

void Runtime::ProcessDestroyQueue()
{
    // Destroy callbacks may destroy more; run until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // The queue is moved out so that whatever the callbacks destroy lands in a fresh one,
        // handled by the next turn of the outer loop.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            DisableComponent(*c);
            _routines.StopAll(c);
            // A component that was never awakened gets no OnDestroy.
            if (c->_awakened && !c->_destroyCalled) {
                c->_destroyCalled = true;
                c->OnDestroy();
            }
            auto& list = c->_object->_components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            LeavePhaseLists(*c);
            // Kept because the erase below frees the component, and the owner is still needed
            // after it.
            GameObject& owner = *c->_object;
            if (it != list.end()) list.erase(it);
            ActivityChanged(owner, false);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& ref : objects)
            if (GameObject* o = ref.Get()) DestroyNow(*o);
    }
    if (_phaseListsHaveGaps) {
        // Closes the gaps in place and updates the stored slots to match: [A, null, C] becomes [A,
        // C], and C moves from slot 2 to 1. Without the new slot, LeavePhase would no longer find
        // C.
        for (auto& [order, phases] : _byOrder)
            for (std::size_t p = 0; p < phases.size(); ++p) {
                auto& list = phases[p];
                std::size_t kept = 0;
                for (Component* c : list)
                    if (c) {
                        c->_phaseSlots[p] = kept;
                        list[kept++] = c;
                    }
                list.resize(kept);
            }
        _phaseListsHaveGaps = false;
    }
}

void Runtime::LeavePhase(Component& c, std::size_t phase)
{
    auto it = _byOrder.find(c.ExecutionOrder());
    if (it == _byOrder.end()) return;
    auto& list = it->second[phase];
    std::size_t slot = c._phaseSlots[phase];
    // The comparison makes a repeated call harmless. The entry is set to null rather than erased,
    // so the slots of the others, and the index of a walk in progress, stay valid.
    if (slot < list.size() && list[slot] == &c) {
        list[slot] = nullptr;
        _phaseListsHaveGaps = true;
    }
}

void Runtime::LeavePhaseLists(Component& c)
{
    for (std::size_t p = 0; p < c._phaseSlots.size(); ++p) LeavePhase(c, p);
    _phaseListsHaveGaps = true;
}

void Runtime::DestroyNow(GameObject& object)
{
    TreeChanged();
    // Runs while the object is still linked, so OnDisable sees the tree as it was.
    if (object.activeInHierarchy()) DeactivateTree(object);
    std::vector<GameObject*> tree;
    object.ForEachInTree([&](GameObject& o) { tree.push_back(&o); }, true);
    // Children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        for (auto& c : (*it)->_components) {
            _routines.StopAll(c.get());
            if (c->_awakened && !c->_destroyCalled) {
                c->_destroyCalled = true;
                c->_destroyPending = true;
                c->OnDestroy();
            }
        }
    Transform& t = object._transform;
    if (t._parent) {
        auto& siblings = t._parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t._parent = nullptr;
    } else {
        DetachRoot(object);
    }
    // The tree may have grown in OnDestroy; take it again.
    tree.clear();
    object.ForEachInTree([&](GameObject& o) { tree.push_back(&o); }, true);
    for (GameObject* o : tree) {
        o->_transform.ForgetWorld(); // cut loose above without a new version
        for (auto& c : o->_components) {
            // OnDestroy may have started new routines, so they are stopped once more before the
            // components go.
            _routines.StopAll(c.get());
            LeavePhaseLists(*c);
        }
    }
    // Erasing comes last because the loops above still read the objects and their components.
    for (GameObject* o : tree) _objects.erase(o->_id);
}

GameObject* Runtime::Find(std::string_view name)
{
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            // The first match is kept while the walk goes on through the rest. Objects waiting for
            // destruction are passed over, and null is returned when nothing matches.
            if (!found && o._name == name && !o._destroyPending) found = &o;
        },
        false);
    return found;
}

// ---- scenes ----

Scene& Runtime::activeScene()
{
    // Creates a scene on first need, so objects can be made before any scene is opened. Otherwise
    // the scene opened last is the active one.
    if (_scenes.empty()) _scenes.push_back(std::make_unique<Scene>("Untitled", -1));
    return *_scenes.back();
}

Scene& Runtime::OpenScene(std::string name, int buildIndex, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single) {
        for (auto& scene : _scenes) {
            auto roots = scene->_roots;
            for (GameObject* root : roots) Destroy(root);
        }
        // Must run before the scenes are cleared: DestroyNow detaches each root through its _scene
        // pointer.
        ProcessDestroyQueue();
        _scenes.clear();
    }
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex));
    TreeChanged();
    return *_scenes.back();
}

int Runtime::AddSceneLoadedHandler(SceneLoadedHandler handler)
{
    int id = _nextHandlerId++;
    _sceneLoaded.emplace_back(id, std::move(handler));
    return id;
}

void Runtime::RemoveSceneLoadedHandler(int id)
{
    _sceneLoaded.erase(
        std::remove_if(_sceneLoaded.begin(), _sceneLoaded.end(), [id](auto& h) { return h.first == id; }),
        _sceneLoaded.end());
}

void Runtime::AnnounceSceneLoaded(Scene& scene, LoadSceneMode mode)
{
    // Works on a copy so that handlers can add or remove handlers. One removed during the
    // announcement is still called this time, and one added waits for the next.
    auto handlers = _sceneLoaded;
    for (auto& [id, handler] : handlers) handler(scene, mode);
}

// ---- application ----

std::vector<Ref<Component>> Runtime::ActiveComponents()
{
    std::vector<Ref<Component>> list;
    auto add = [&](Scene& scene) {
        for (GameObject* root : scene._roots) {
            auto part = ComponentsOf(*root, false);
            list.insert(list.end(), part.begin(), part.end());
        }
    };
    for (auto& scene : _scenes) add(*scene);
    add(*_survivors);
    return list;
}

void Runtime::NotifyFocus(bool focused)
{
    for (auto& c : ActiveComponents())
        if (c && c->IsActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Runtime::NotifyQuit()
{
    // Makes the quit callbacks run once, however often quitting is announced.
    if (_quitNotified) return;
    _quitNotified = true;
    _quitRequested = true;
    for (auto& c : ActiveComponents())
        if (c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
    if (_hooks.flush) _hooks.flush();
}

// ---- the frame ----

void Runtime::StartPending()
{
    // Components awakened by a Start below go into the emptied list and are started by the next
    // call, not this one.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    // Dead handles go first, because the comparison below dereferences both sides.
    std::erase_if(pending, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(pending.begin(), pending.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        if (a->ExecutionOrder() != b->ExecutionOrder()) return a->ExecutionOrder() < b->ExecutionOrder();
        return a->_sequence < b->_sequence;
    });
    std::vector<Ref<Component>> waiting;
    for (auto& ref : pending) {
        Component* c = ref.Get();
        // Checked at each turn, since an earlier Start may have destroyed this component.
        if (!c || c->_destroyPending || c->_started) continue;
        if (!c->IsActiveAndEnabled()) {
            waiting.push_back(ref); // starts when it is first enabled
            continue;
        }
        c->_started = true;
        c->Start();
    }
    // Components that were not active and enabled are kept for a later frame.
    _pendingStart.insert(_pendingStart.begin(), waiting.begin(), waiting.end());
}

void Runtime::RunUpdates(std::size_t phase, void (Component::*callback)())
{
    for (auto& [order, phases] : _byOrder) {
        auto& list = phases[phase];
        // Components added during the walk are appended and have not started; skip by count.
        std::size_t count = list.size();
        for (std::size_t i = 0; i < count && i < list.size(); ++i) {
            // The components lie all over the heap: asking for a few ahead hides the wait for each,
            // and for their transforms (most read where they are) once the component is in.
            constexpr std::size_t Ahead = 8, TransformAhead = 4;
            if (i + Ahead < list.size()) {
                if (const char* ahead = reinterpret_cast<const char*>(list[i + Ahead])) {
                    __builtin_prefetch(ahead);
                    __builtin_prefetch(ahead + 64);
                }
            }
            if (i + TransformAhead < list.size())
                if (const Component* ahead = list[i + TransformAhead]; ahead && ahead->_object) {
                    const char* transform = reinterpret_cast<const char*>(&ahead->_object->_transform);
                    // The three offsets reach across 128 bytes even when the transform does not
                    // begin on a cache line. At 16 bytes into a 64-byte line they touch bytes 16,
                    // 80 and 143, one in each of three lines.
                    for (int at : {0, 64, 127}) __builtin_prefetch(transform + at);
                }
            Component* c = list[i];
            // _enableCalled is true exactly while the component is active and enabled; reading
            // it spares a walk up the hierarchy for every component in every phase.
            if (!c || !c->_started || c->_destroyPending || !c->_enableCalled) continue;
            (c->*callback)();
        }
    }
}

void Runtime::Frame(float frameSeconds)
{
    // 1-2. Input and touch.
    if (_hooks.poll) _hooks.poll();
    if (_hooks.touch) _hooks.touch();

    _time.frameCount++;
    _time.unscaledDeltaTime = frameSeconds;
    _time.unscaledTime += frameSeconds;
    // Caps a long frame before scaling and treats a negative timeScale as 0: 0.5 s with a maximum
    // of 0.1 and a scale of 2 gives 0.2. The unscaled times above keep the full 0.5.
    float scaled = std::min(frameSeconds, _time.maximumDeltaTime) * std::max(0.0f, _time.timeScale);
    _time.deltaTime = scaled;
    _time.time += scaled;

    // 3. Fixed steps of scaled time.
    _fixedAccumulator += scaled;
    constexpr double epsilon = 1e-7;
    // Runs as many whole steps as fit and carries the rest over: 0.05 s at a step of 0.02 gives
    // two steps and leaves 0.01. The epsilon absorbs rounding, and a step of 0 skips a loop that
    // would not end.
    while (_time.fixedDeltaTime > 0 && _fixedAccumulator + epsilon >= _time.fixedDeltaTime) {
        _fixedAccumulator -= _time.fixedDeltaTime;
        _time.fixedTime += _time.fixedDeltaTime;
        _time.inFixedStep = true;
        // Fixed callbacks read the step length as deltaTime; the frame's own value is put back
        // after each step.
        _time.deltaTime = _time.fixedDeltaTime;
        RunUpdates(FixedPhase, &Component::FixedUpdate);
        if (_hooks.physicsStep) _hooks.physicsStep();
        _time.inFixedStep = false;
        _time.deltaTime = scaled;
    }

    // 4. Start what was created since the last frame, then the per-frame calls.
    StartPending();
    // Comes right after StartPending, so a component gets its first Update in the frame it starts.
    // FixedUpdate begins a frame later, as its steps have already run.
    RunUpdates(UpdatePhase, &Component::Update);

    // 5. Routines.
    _routines.Step();

    // 6. Tweens and their completion actions.
    if (_hooks.tweens) _hooks.tweens();

    // 7. Late per-frame calls.
    RunUpdates(LatePhase, &Component::LateUpdate);

    // 8. Scene loading.
    if (_hooks.sceneLoading) _hooks.sceneLoading();

    // 9. Render.
    if (_hooks.render) _hooks.render();

    // 10. Deferred destruction; the silent audio output catches up; stores flush when written.
    ProcessDestroyQueue();
    if (_hooks.audio) _hooks.audio();
    if (_hooks.flush) _hooks.flush();
}

void Runtime::StepFrames(int count)
{
    // A quit request ends the run early, after the frame in which it was made.
    for (int i = 0; i < count && !_quitRequested; ++i) Frame(_options.headlessFrameTime);
}

void Runtime::StepSeconds(float seconds)
{
    // Rounds up to whole frames: at 0.25 s a frame, 0.6 s takes 3 and 0.5 s takes 2. The small
    // subtraction keeps a quotient just above a whole number from costing an extra frame.
    int frames = int(std::ceil(double(seconds) / double(_options.headlessFrameTime) - 1e-6));
    StepFrames(frames);
}

} // namespace Engine
