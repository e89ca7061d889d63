#pragma once
// A fixed set of ready-made objects handed out strictly in turn. Nothing is activated or checked
// for being in use on the way out: the caller decides what a handed-out object does.

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <type_traits>
#include <vector>

namespace Loomwork::Modules::PoolSystem {

class SimplePool : public Engine::Component {
    KORVEND_COMPONENT(SimplePool)
public:
    std::vector<Engine::Ref<Engine::GameObject>> gameObjects;

    void Describe(Engine::FieldVisitor& v) override { v("gameObjects", gameObjects); }

    int CurrentIndex() const { return _currentIndex; }

    // The next object's T (the object itself for T = GameObject), then the turn moves on, back to
    // the first after the last. Null when that object has no T, is gone, or the list is empty.
    template <class T>
    T* GetNextObject()
    {
        Engine::GameObject* object = TakeNext();
        if (!object) return nullptr;
        if constexpr (std::is_same_v<T, Engine::GameObject>) return object;
        else return object->GetComponent<T>();
    }

    // Deactivates the item's object, whether or not it came from this pool.
    template <class T>
    void Despawn(T* item)
    {
        if constexpr (std::is_same_v<T, Engine::GameObject>) Deactivate(item);
        else Deactivate(item ? &item->gameObject() : nullptr);
    }

    // Deactivates every object of the list, in order.
    void DespawnAll();

private:
    Engine::GameObject* TakeNext();
    void Deactivate(Engine::GameObject* object);

    int _currentIndex = 0;
};

} // namespace Loomwork::Modules::PoolSystem
