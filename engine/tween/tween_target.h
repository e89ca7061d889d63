#pragma once
// What a tween animates, held weakly: an object or a component. A tween whose target is destroyed
// (or waiting for destruction at the end of the frame) ends silently: no setter call, no completion.
// An inactive target keeps tweening.

#include <memory>

namespace Engine {

class Component;
class GameObject;
class Runtime;
class Transform;

class TweenTarget {
public:
    // No target: the tween lives until it completes or is killed.
    TweenTarget() = default;
    TweenTarget(GameObject* object);
    TweenTarget(Component* component);
    // Transform tweens belong to the transform's object.
    TweenTarget(Transform& transform);

    bool IsSet() const { return _key != nullptr; }
    bool IsAlive() const;
    // The runtime of the target; null without one (or once it is gone).
    Runtime* runtime() const;
    bool operator==(const TweenTarget& o) const { return _key == o._key; }

private:
    const void* _key = nullptr;
    std::weak_ptr<const void> _alive;
    GameObject* _object = nullptr;
    Component* _component = nullptr;
};

} // namespace Engine
