#pragma once
// Object pools of a template: spawn hands out a hidden copy (or makes a new one), despawn hides
// it for reuse. Components that implement IPoolable on a copy are told of both. A capacity bounds
// the copies: spawning past it recycles the oldest copy still out, so no pool grows without bound.
//
// An ObjectPool is an authored field of a component: { "template": {"template": "Bullet"},
// "capacity": 64 }. Its copies live in the active scene and go with it.

#include "engine/core/field.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// Pool-aware components on a pooled copy.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

struct PoolCounts {
    std::size_t spawned = 0;  // spawns over the pool's life
    std::size_t inUse = 0;    // copies out now
    std::size_t created = 0;  // copies alive now, out or hidden
    std::size_t recycled = 0; // spawns that took back a copy still out
    int capacity = 0;
};

class ObjectPool {
public:
    Ref<GameObject> prefab;
    int capacity = 128; // at most this many copies; at least 1

    ObjectPool() = default;
    // A copied pool starts empty: copies belong to one pool only.
    ObjectPool(const ObjectPool& o) : prefab(o.prefab), capacity(o.capacity) {}
    ObjectPool& operator=(const ObjectPool& o)
    {
        prefab = o.prefab;
        capacity = o.capacity;
        return *this;
    }

    void Describe(FieldVisitor& v) { v("template", prefab).AtLeast("capacity", capacity, 1); }

    // A shown copy at a world position and rotation under `parent` (a root when null), with the
    // template's local scale. Null, with an error, when the pool has no template.
    GameObject* Spawn(Vec3 position, Quat rotation, Transform* parent = nullptr);
    // Hides the copy at once, or after `delay` game seconds, and keeps it for reuse. An object
    // that is not one of this pool's copies is only hidden.
    void Despawn(GameObject* object, float delay = 0);
    bool Owns(const GameObject* object) const;
    PoolCounts Counts() const;

private:
    struct Entry {
        Ref<GameObject> object;
        bool inUse = false;
        std::uint64_t spawnOrder = 0;
    };
    struct State {
        std::vector<Entry> entries;
        std::uint64_t nextOrder = 1;
        std::size_t spawned = 0;
        std::size_t recycled = 0;
        Entry* Find(const GameObject* object);
        void Prune();
        void DespawnNow(GameObject* object);
    };
    static void Hide(Entry& entry);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine
