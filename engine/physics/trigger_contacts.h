#pragma once
// Internal to the physics module: which trigger pairs touch, step after step, so that each
// contact is reported once on entry and again only after the pair separated.
//
// After each step the world finds every pair that touches at the bodies' new places; pairs are
// remembered by the colliders' physics order, which outlives a rebuilt shape (a scale tween, a
// new body), so that such a change never ends and restarts a contact.

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {
class Collider2D;
}

namespace Engine::PhysicsDetail {

class World;
struct ColliderRecord;

class TriggerContacts {
public:
    // The pairs that began touching since the last update, ordered by the lower physics order of
    // each pair, then the higher; the lower one first in each pair.
    std::vector<std::pair<Collider2D*, Collider2D*>> Update(World& world);
    // The collider left physics: a pair it was in counts as new if it touches again.
    void Forget(std::uint64_t order) { _left.insert(order); }

private:
    struct Pair {
        std::uint64_t low, high;
        bool operator==(const Pair&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const Pair& p) const
        {
            return std::hash<std::uint64_t>()(p.low * 0x9e3779b97f4a7c15ull ^ p.high);
        }
    };

    std::unordered_set<Pair, PairHash> _touching;
    std::unordered_set<Pair, PairHash> _next;
    std::unordered_set<std::uint64_t> _left;
    std::vector<std::pair<const ColliderRecord*, const ColliderRecord*>> _pairs; // kept for its room
};

} // namespace Engine::PhysicsDetail
