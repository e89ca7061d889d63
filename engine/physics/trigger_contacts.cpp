/*
 * Compares the pairs touching now with the set kept from the previous update and returns the
 * newcomers. Forget calls collect in _left until the next Update, which uses them once and clears
 * them.
 */
#include "engine/physics/trigger_contacts.h"

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <tuple>

namespace Engine::PhysicsDetail {

std::vector<std::pair<Collider2D*, Collider2D*>> TriggerContacts::Update(World& world)
{
    struct Entered {
        const ColliderRecord* low;
        const ColliderRecord* high;
    };
    std::vector<Entered> entered;
    _next.clear();
    _pairs.clear();
    world.FindTouchingPairs(_pairs);
    for (auto [a, b] : _pairs) {
        // With the lower order first, (7, 3) and (3, 7) give the same key, so a pair is recognised
        // whichever way round it is listed.
        if (a->order > b->order) std::swap(a, b);
        Pair pair{a->order, b->order};
        _next.insert(pair);
        // A remembered pair still counts as new if either collider was forgotten since the last
        // update.
        bool wasTouching = _touching.contains(pair) && !_left.contains(pair.low) && !_left.contains(pair.high);
        if (!wasTouching) entered.push_back({a, b});
    }
    std::swap(_touching, _next);
    _left.clear();

    std::sort(entered.begin(), entered.end(), [](const Entered& x, const Entered& y) {
        return std::tie(x.low->order, x.high->order) < std::tie(y.low->order, y.high->order);
    });
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    out.reserve(entered.size());
    for (const Entered& e : entered) out.emplace_back(e.low->collider, e.high->collider);
    return out;
}

} // namespace Engine::PhysicsDetail
