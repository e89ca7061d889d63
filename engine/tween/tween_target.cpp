/*
 * Ties a tween to an object or component through raw pointers, with a weak reference that says
 * whether they may still be followed.
 */
#include "engine/tween/tween_target.h"

#include "engine/core/game_object.h"

namespace Engine {

TweenTarget::TweenTarget(GameObject* object)
{
    if (!object) return;
    _key = object;
    _object = object;
    _alive = object->weak_from_this();
}

TweenTarget::TweenTarget(Component* component)
{
    if (!component) return;
    _key = component;
    _component = component;
    _alive = component->weak_from_this();
}

TweenTarget::TweenTarget(Transform& transform) : TweenTarget(&transform.gameObject()) {}

bool TweenTarget::IsAlive() const
{
    // An unset target must answer first: its weak reference is empty, would read as expired, and
    // would end target-free tweens at once.
    if (!_key) return true;
    if (_alive.expired()) return false;
    if (_object) return !_object->IsDestroyed();
    return !_component->IsDestroyed() && !_component->gameObject().IsDestroyed();
}

Runtime* TweenTarget::runtime() const
{
    if (!_key || _alive.expired()) return nullptr;
    return _object ? &_object->runtime() : &_component->runtime();
}

} // namespace Engine
