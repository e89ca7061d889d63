/*
 * Implements an object's walks over its hierarchy, its component list and its messages by name.
 * Activity, scene and path are worked out by climbing parent links on each call, while activation
 * and component registration are handed to the runtime.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace Engine {

GameObject::GameObject(Runtime& runtime, std::string name)
    : _runtime(runtime), _transform(*this), _id(0), _name(std::move(name))
{
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer > 31) {
        Log::Warning("Layer " + std::to_string(layer) + " of '" + Path() + "' is outside 0-31; kept " +
                     std::to_string(_layer));
        return;
    }
    _layer = layer;
    _transform.Touch();
}

bool GameObject::activeInHierarchy() const
{
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const Transform* t = &_transform; t; t = t->parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) { _runtime.SetActive(*this, active); }

Scene* GameObject::scene() const
{
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    // Only roots carry the scene pointer, so the climb must finish first.
    return t->gameObject()._scene;
}

std::string GameObject::Path() const
{
    std::string path = _name;
    // Names are prepended on the way up: "Leaf", "Child/Leaf", "Root/Child/Leaf".
    for (const Transform* t = _transform.parent(); t; t = t->parent()) path = t->gameObject()._name + "/" + path;
    return path;
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component)
{
    Component* raw = component.get();
    // The owner is set and the component listed before Register, which receives a component
    // already attached. The argument must not be null.
    raw->_object = this;
    _components.push_back(std::move(component));
    _runtime.Register(*raw);
    return raw;
}

void GameObject::SendMessage(std::string_view name, const std::any& argument)
{
    auto components = _components; // a handler may add or remove components
    for (auto& c : components)
        if (!c->_destroyPending && c->IsActiveAndEnabled() && c->HandlesMessage(name))
            c->ReceiveMessage(name, argument);
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& argument)
{
    // The walk below tests only self flags from here down, so inactive ancestors are ruled out
    // first.
    if (!activeInHierarchy()) return;
    std::vector<Ref<GameObject>> targets;
    ForEachInTree([&](GameObject& o) { targets.emplace_back(&o); }, false);
    // Handles are tested again because an earlier handler may have destroyed or deactivated a
    // later target.
    for (auto& t : targets)
        if (t && t->activeInHierarchy()) t->SendMessage(name, argument);
}

} // namespace Engine
