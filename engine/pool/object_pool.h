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
#include <set>
#include <unordered_map>
#include <vector>

namespace Engine {

class GameObject;
class Runtime;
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
    // Entries in the order their copies were made; the index and the set of hidden entries spare
    // a walk over all of them per spawn and despawn.
    struct State {
        std::vector<Entry> entries;
        std::unordered_map<const GameObject*, std::size_t> index;
        std::set<std::size_t> hidden; // the first is the one a spawn takes
        std::uint64_t nextOrder = 1;
        std::size_t spawned = 0;
        std::size_t recycled = 0;
        const Runtime* runtime = nullptr;
        std::uint64_t destroysSeen = 0; // the runtime's destroy count at the last prune
        Entry* Find(const GameObject* object);
        // Drops the entries whose copies were destroyed; a look at each only after a destroy.
        void Prune();
        void Hide(std::size_t i);
        void DespawnNow(GameObject* object);
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Engine
