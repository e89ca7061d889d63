/*
 * Keeps the copies of a template in one vector, with a map from object to position and a set of
 * hidden positions beside it; the three must change together. Spawn drops destroyed copies, then
 * takes a hidden one, recycles the oldest one out if the pool is full, or instantiates another.
 * Despawn hides a copy at once, or leaves a callback with its PooledObject that does so later.
 */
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
    if (runtime && runtime->destroyCount() == destroysSeen) return;
    if (runtime) destroysSeen = runtime->destroyCount();
    std::size_t before = entries.size();
    std::erase_if(entries, [](const Entry& e) { return !e.object || e.object->IsDestroyed(); });
    if (entries.size() == before) return;
    // Erasing shifts the entries behind it, and both the index and the hidden set store positions,
    // so they are rebuilt from scratch.
    index.clear();
    hidden.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        index[entries[i].object.Get()] = i;
        if (!entries[i].inUse) hidden.insert(i);
    }
}

ObjectPool::Entry* ObjectPool::State::Find(const GameObject* object)
{
    auto it = index.find(object);
    // A stale key (a destroyed copy not yet pruned) may name a new object at the same address.
    if (it == index.end() || entries[it->second].object.Get() != object) return nullptr;
    return &entries[it->second];
}

void ObjectPool::State::DespawnNow(GameObject* object)
{
    Entry* entry = Find(object);
    // An object unknown to the pool is just deactivated. A copy that is already hidden is left
    // alone, so a second despawn does not tell its components again.
    if (!entry) object->SetActive(false);
    else if (entry->inUse) Hide(std::size_t(entry - entries.data()));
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
    if (!s.runtime) s.runtime = &original->runtime();
    // Comes before the choice below, so that destroyed copies neither fill the capacity nor get
    // handed out.
    s.Prune();
    std::size_t i = s.entries.size();
    if (!s.hidden.empty()) {
        i = *s.hidden.begin();
    } else if (int(s.entries.size()) >= std::max(1, capacity)) {
        // Full: take back the copy that has been out longest.
        auto oldest = std::min_element(s.entries.begin(), s.entries.end(),
                                       [](const Entry& a, const Entry& b) { return a.spawnOrder < b.spawnOrder; });
        i = std::size_t(oldest - s.entries.begin());
        // Hiding first gives the copy its OnDespawned before the next OnSpawned. With capacity 2
        // and copies out with spawn orders 5 and 3, the one with 3 is taken.
        s.Hide(i);
        ++s.recycled;
    }
    // Still at the end means that nothing was hidden and the pool had room.
    if (i == s.entries.size()) {
        GameObject* copy = Instantiate(*original, parent);
        if (!copy) return nullptr;
        if (!copy->GetComponent<PooledObject>()) copy->AddComponent<PooledObject>();
        i = s.entries.size();
        s.entries.push_back(Entry{Ref<GameObject>(copy)});
        s.index[copy] = i;
    }
    Entry* entry = &s.entries[i];
    s.hidden.erase(i);

    GameObject* object = entry->object.Get();
    if (auto* pooled = object->GetComponent<PooledObject>()) pooled->CancelDespawn();
    Transform& t = object->transform();
    if (t.parent() != parent) t.SetParent(parent, false);
    // Set after the parent change, since the pose is meant in world space.
    t.SetPositionAndRotation(position, rotation);
    t.SetLocalScale(original->transform().localScale());
    entry->inUse = true;
    entry->spawnOrder = s.nextOrder++;
    ++s.spawned;
    // Components are told once the copy is activated; Hide mirrors this and tells them before
    // deactivating it.
    object->SetActive(true);
    Tell(*object, true);
    return object;
}

void ObjectPool::State::Hide(std::size_t i)
{
    Entry& entry = entries[i];
    // Cleared before the components are told, so an immediate Despawn from within OnDespawned
    // finds the copy no longer in use and does nothing.
    entry.inUse = false;
    hidden.insert(i);
    GameObject* object = entry.object.Get();
    if (!object) return;
    if (auto* pooled = object->GetComponent<PooledObject>()) pooled->CancelDespawn();
    Tell(*object, false);
    object->SetActive(false);
}

void ObjectPool::Despawn(GameObject* object, float delay)
{
    if (!object) return;
    // An object that is not active in the hierarchy skips the wait and is handled at once,
    // whatever the delay.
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
    // An entry is either hidden or out: 10 entries with 4 hidden leave 6 in use.
    c.inUse = _state->entries.size() - _state->hidden.size();
    return c;
}

} // namespace Engine
