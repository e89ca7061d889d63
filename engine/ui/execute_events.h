#pragma once
// Sending a UI event to the components of an object that take it (those implementing the event's
// interface, active and enabled), directly or bubbling up to the nearest ancestor that takes it.

#include "engine/core/game_object.h"

#include <vector>

namespace Engine {

// The active, enabled components of `object` that implement T.
template <class T>
std::vector<T*> EventHandlersOn(const GameObject& object)
{
    std::vector<T*> out;
    for (T* handler : object.GetComponents<T>()) {
        auto* c = dynamic_cast<Component*>(handler);
        if (c && c->IsActiveAndEnabled()) out.push_back(handler);
    }
    return out;
}

// Calls `call(handler)` on every T of `object`; false when it has none (or `object` is null).
template <class T, class F>
bool ExecuteEvent(GameObject* object, F&& call)
{
    if (!object) return false;
    auto handlers = EventHandlersOn<T>(*object);
    for (T* h : handlers) call(*h);
    return !handlers.empty();
}

// The nearest of `start` and its ancestors that takes T; null when none does.
template <class T>
GameObject* GetEventHandler(GameObject* start)
{
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        if (!EventHandlersOn<T>(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

// Sends the event to the nearest object from `start` up that takes it; returns that object.
template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call)
{
    GameObject* target = GetEventHandler<T>(start);
    ExecuteEvent<T>(target, call);
    return target;
}

} // namespace Engine
