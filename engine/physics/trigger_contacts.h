#pragma once
// Internal to the physics module: which trigger pairs touch, step after step, so that each
// contact is reported once on entry and again only after the pair separated.
//
// Box2D's own begin and end events are not used: rebuilding a fixture (a scale tween, a new
// body) would end and restart its contacts. Instead, after each step every candidate pair that
// Box2D keeps is tested exactly at the bodies' new places, and pairs are remembered by the
// colliders' physics order, which outlives fixtures.

#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine {
class Collider2D;
}

namespace Engine::PhysicsDetail {

class World;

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
        std::size_t operator()(const Pair& p) const { return std::hash<std::uint64_t>()(p.low * 0x9e3779b97f4a7c15ull ^ p.high); }
    };

    std::unordered_set<Pair, PairHash> _touching;
    std::unordered_set<Pair, PairHash> _next;
    std::unordered_set<std::uint64_t> _left;
};

} // namespace Engine::PhysicsDetail
