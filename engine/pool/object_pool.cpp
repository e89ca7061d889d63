#include "engine/pool/object_pool.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/pool/pooled_object.h"

#include <algorithm>

namespace Engine {
namespace {

void Tell(GameObject& object, bool spawned)
{
    for (IPoolable* p : object.GetComponentsInChildren<IPoolable>(true)) {
        if (spawned) p->OnSpawned();
        else p->OnDespawned();
    }
}

} // namespace

void ObjectPool::State::Prune()
{
    std::erase_if(entries, [](const Entry& e) { return !e.object || e.object->IsDestroyed(); });
}

ObjectPool::Entry* ObjectPool::State::Find(const GameObject* object)
{
    for (auto& e : entries)
        if (e.object.Get() == object) return &e;
    return nullptr;
}

void ObjectPool::State::DespawnNow(GameObject* object)
{
    Entry* entry = Find(object);
    if (!entry) object->SetActive(false);
    else if (entry->inUse) Hide(*entry);
}

bool ObjectPool::Owns(const GameObject* object) const { return object && _state->Find(object); }

GameObject* ObjectPool::Spawn(Vec3 position, Quat rotation, Transform* parent)
{
    GameObject* original = prefab.Get();
    if (!original) {
        Log::Error("An object pool has no template to copy");
        return nullptr;
    }
    State& s = *_state;
    s.Prune();
    Entry* entry = nullptr;
    for (auto& e : s.entries)
        if (!e.inUse) {
            entry = &e;
            break;
        }
    if (!entry && int(s.entries.size()) >= std::max(1, capacity)) {
        // Full: take back the copy that has been out longest.
        entry = &*std::min_element(s.entries.begin(), s.entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.spawnOrder < b.spawnOrder; });
        Hide(*entry);
        ++s.recycled;
    }
    if (!entry) {
        GameObject* copy = Instantiate(*original, parent);
        if (!copy) return nullptr;
        if (!copy->GetComponent<PooledObject>()) copy->AddComponent<PooledObject>();
        s.entries.push_back(Entry{Ref<GameObject>(copy)});
        entry = &s.entries.back();
    }

    GameObject* object = entry->object.Get();
    if (auto* pooled = object->GetComponent<PooledObject>()) pooled->CancelDespawn();
    Transform& t = object->transform();
    if (t.parent() != parent) t.SetParent(parent, false);
    t.SetPositionAndRotation(position, rotation);
    t.SetLocalScale(original->transform().localScale());
    entry->inUse = true;
    entry->spawnOrder = s.nextOrder++;
    ++s.spawned;
    object->SetActive(true);
    Tell(*object, true);
    return object;
}

void ObjectPool::Hide(Entry& entry)
{
    GameObject* object = entry.object.Get();
    entry.inUse = false;
    if (!object) return;
    if (auto* pooled = object->GetComponent<PooledObject>()) pooled->CancelDespawn();
    Tell(*object, false);
    object->SetActive(false);
}

void ObjectPool::Despawn(GameObject* object, float delay)
{
    if (!object) return;
    if (delay > 0 && object->activeInHierarchy()) {
        auto* pooled = object->GetComponent<PooledObject>();
        if (!pooled) pooled = object->AddComponent<PooledObject>();
        std::weak_ptr<State> state = _state;
        Ref<GameObject> target(object);
        pooled->DespawnLater(delay, [state, target] {
            if (!target) return;
            // The pool may be gone by then; its copies then only hide.
            if (auto s = state.lock()) s->DespawnNow(target.Get());
            else target->SetActive(false);
        });
        return;
    }
    _state->DespawnNow(object);
}

PoolCounts ObjectPool::Counts() const
{
    _state->Prune();
    PoolCounts c;
    c.spawned = _state->spawned;
    c.recycled = _state->recycled;
    c.capacity = capacity;
    c.created = _state->entries.size();
    c.inUse = std::size_t(std::count_if(_state->entries.begin(), _state->entries.end(), [](auto& e) { return e.inUse; }));
    return c;
}

} // namespace Engine
