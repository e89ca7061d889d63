/*
 * Passes most component work on to the owning object and its runtime, and handles named messages
 * from its own table. Nearly all of it needs a component already attached to an object, since
 * _object is used without a check; IsActiveAndEnabled does check and answers false.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Engine {

Component::~Component() = default;

// The weak pointer lets a holder notice that the component is gone without keeping it alive.
std::weak_ptr<const void> Detail::ComponentOwner(const Component* c)
{
    return c ? std::weak_ptr<const void>(c->weak_from_this()) : std::weak_ptr<const void>{};
}

Transform& Component::transform() const { return _object->transform(); }
Runtime& Component::runtime() const { return _object->runtime(); }

void Component::FixedUpdate() { runtime().LeavePhase(*this, Runtime::FixedPhase); }
void Component::Update() { runtime().LeavePhase(*this, Runtime::UpdatePhase); }
void Component::LateUpdate() { runtime().LeavePhase(*this, Runtime::LatePhase); }

void Component::SetEnabled(bool value) { _object->runtime().SetEnabled(*this, value); }

bool Component::IsActiveAndEnabled() const { return _enabled && _object && _object->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) { return runtime().routines().Start(this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle& handle)
{
    // Stop needs the handle's content, so the handle is reset only afterwards.
    runtime().routines().Stop(handle);
    handle.Reset();
}

void Component::StopAllRoutines() { runtime().routines().StopAll(this); }

void Component::RegisterMessage(std::string name, MessageHandler handler)
{
    _messages[std::move(name)] = std::move(handler);
}

bool Component::HandlesMessage(std::string_view name) const { return _messages.contains(std::string(name)); }

void Component::ReceiveMessage(std::string_view name, const std::any& argument)
{
    auto it = _messages.find(std::string(name));
    // A message without a handler is ignored.
    if (it == _messages.end()) return;
    auto handler = it->second; // the handler may re-register itself
    handler(argument);
}

} // namespace Engine
