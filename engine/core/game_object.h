#pragma once
// Objects: a name, a tag, a layer, an active flag, a transform and ordered components.
// Objects are made by the Runtime and destroyed at the end of the frame.

#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;
class Scene;

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Runtime& runtime, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    Runtime& runtime() const { return _runtime; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    std::uint64_t id() const { return _id; }

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Runs the enable or disable callbacks of every component whose activity in hierarchy changes.
    void SetActive(bool active);
    bool IsDestroyed() const { return _destroyPending; }
    // The scene the object belongs to (through its root); null for templates.
    Scene* scene() const;
    // Path from the root, "Root/Child/Leaf", for messages.
    std::string Path() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    // Adds an already constructed component (content loading uses this).
    Component* AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

    // Lookups work for concrete classes and interfaces alike.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // GetComponents without the list: `f(T*)` for each, in order (for walks made every frame).
    template <class T, class F>
    void ForEachComponent(F&& f) const;
    // The first component of T whose enabled flag is set.
    template <class T>
    T* GetEnabledComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Messages by name: to the active components of this object (and, broadcast, its descendants).
    void SendMessage(std::string_view name, const std::any& argument = {});
    void BroadcastMessage(std::string_view name, const std::any& argument = {});

    // Walks this object and its descendants depth first, in child order.
    template <class F>
    void ForEachInTree(F&& f, bool includeInactive = true);

private:
    friend class Runtime;
    friend class Transform;

    Runtime& _runtime;
    Transform _transform;
    std::uint64_t _id;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyPending = false;
    Scene* _scene = nullptr; // set on roots
    std::vector<std::shared_ptr<Component>> _components;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args)
{
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::shared_ptr<Component>(std::move(component)));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const
{
    for (auto& c : _components)
        if (!c->_destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (auto& c : _components)
        if (!c->_destroyPending)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& f) const
{
    // As the list GetComponents takes first: what `f` adds is not visited.
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (!c->_destroyPending)
            if (auto* t = dynamic_cast<T*>(c)) f(t);
    }
}

template <class T>
T* GameObject::GetEnabledComponent() const
{
    for (auto& c : _components)
        if (!c->_destroyPending && c->_enabled)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive)
{
    if (!includeInactive && !_activeSelf) return;
    f(*this);
    // Index walk: the callback may append children; it must not remove them.
    for (std::size_t i = 0; i < _transform._children.size(); ++i)
        _transform._children[i]->gameObject().ForEachInTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : _transform._children)
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    const_cast<GameObject*>(this)->ForEachInTree(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const Transform* t = &_transform; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (!includeInactive && !o.activeInHierarchy()) continue;
        if (T* c = o.GetComponent<T>()) return c;
    }
    return nullptr;
}

} // namespace Engine
