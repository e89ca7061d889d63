#pragma once
// Components: the behaviour attached to objects. The runtime calls, in this order over a
// component's life: Awake (created), OnEnable, Start (before the first Update, in a later frame),
// FixedUpdate / Update / LateUpdate, OnDisable, OnDestroy.

#include "engine/core/execution_order.h"
#include "engine/core/field.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class GameObject;
class Runtime;
class Transform;
class Collider2D;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& gameObject() const { return *_object; }
    Transform& transform() const;
    Runtime& runtime() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return _destroyPending; }

    // The registered name of the class (content files use it).
    virtual std::string_view TypeName() const = 0;
    // Lower runs first, within creation, enabling, starting and per-frame calls; the orders in use
    // are named in execution_order.h.
    virtual int ExecutionOrder() const { return ExecutionOrder::Default; }
    // The authored fields of the component.
    virtual void Describe(FieldVisitor&) {}

    // Routines run on the runtime's main thread and stop with their component.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // A named message handler, reached by GameObject::SendMessage / BroadcastMessage.
    using MessageHandler = std::function<void(const std::any&)>;
    void RegisterMessage(std::string name, MessageHandler handler);
    bool HandlesMessage(std::string_view name) const;
    void ReceiveMessage(std::string_view name, const std::any& argument);

    // Lifecycle callbacks. The runtime calls the per-frame ones only on classes that override
    // them: the versions here take the component out of that phase for good, so an override never
    // calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics: once when a trigger contact begins; `other` is the collider of the other object.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}

    // Application notifications, sent to every active component.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;

    GameObject* _object = nullptr;
    std::uint64_t _sequence = 0;
    // Its place in the runtime's list of each per-frame phase, so leaving one is no search.
    std::array<std::size_t, 3> _phaseSlots{};
    bool _enabled = true;
    bool _inBatch = false;
    bool _awakened = false;
    bool _enableCalled = false;
    bool _started = false;
    bool _destroyPending = false;
    bool _destroyCalled = false;
    std::unordered_map<std::string, MessageHandler> _messages;
};

// Names a concrete component class: `KORVEND_COMPONENT(Spinner)` inside the class body gives
// TypeName; `registry.RegisterComponent<Spinner>()` on the TypeRegistry makes it loadable.
#define KORVEND_COMPONENT(Class)                                                                                       \
public:                                                                                                                \
    static constexpr std::string_view StaticTypeName = #Class;                                                         \
    std::string_view TypeName() const override { return StaticTypeName; }                                              \
                                                                                                                       \
private:

} // namespace Engine
