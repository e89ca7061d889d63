// The pair search against a plain reference: every pair of colliders tested each step, in a busy
// scene of velocity bodies, transform-moved colliders, layers that ignore themselves and layers that
// meet themselves, while colliders change layer, trigger flag and enabled state.

#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "physics_test_support.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

constexpr int Swarm = 8, Enemy = 9, Gate = 10, Other = 11;

class TriggerPairsTest : public Testing::PhysicsTest {
protected:
    std::vector<Collider2D*> colliders;

    template <class C>
    C* Add(C* collider, bool trigger)
    {
        collider->isTrigger = trigger;
        Record(collider);
        colliders.push_back(collider);
        return collider;
    }
    float Random(float from, float to) { return runtime().random().Range(from, to); }

    static bool Overlap(const Collider2D& a, const Collider2D& b)
    {
        auto sa = PhysicsDetail::MakeBox2DShape(a.WorldShape());
        auto sb = PhysicsDetail::MakeBox2DShape(b.WorldShape());
        b2Transform identity;
        identity.SetIdentity();
        return b2TestOverlap(sa.Get(), 0, sb.Get(), 0, identity, identity);
    }
    // Pairs by physics order (lower first) that may report and touch where they are now.
    std::set<std::pair<std::uint64_t, std::uint64_t>> Touching()
    {
        auto& layers = runtime().Service<Layers>();
        std::set<std::pair<std::uint64_t, std::uint64_t>> out;
        for (std::size_t i = 0; i < colliders.size(); ++i)
            for (std::size_t j = i + 1; j < colliders.size(); ++j) {
                Collider2D* a = colliders[i];
                Collider2D* b = colliders[j];
                if (!a->IsActiveAndEnabled() || !b->IsActiveAndEnabled() || (!a->isTrigger && !b->isTrigger)) continue;
                if (&a->gameObject() == &b->gameObject() ||
                    !layers.Collide(a->gameObject().layer(), b->gameObject().layer()))
                    continue;
                if (a->attachedBody() && a->attachedBody() == b->attachedBody()) continue;
                if (!Overlap(*a, *b)) continue;
                std::uint64_t x = a->physicsOrder(), y = b->physicsOrder();
                out.insert({std::min(x, y), std::max(x, y)});
            }
        return out;
    }
    // What one side hears of a contact: its object, then its body's object when that is another.
    static Strings Heard(Collider2D& self, Collider2D& other)
    {
        Strings out{self.gameObject().name() + "<-" + other.gameObject().name()};
        if (Rigidbody2D* body = self.attachedBody(); body && &body->gameObject() != &self.gameObject())
            out.push_back(body->gameObject().name() + "<-" + other.gameObject().name());
        return out;
    }
    Strings Expected(const std::set<std::pair<std::uint64_t, std::uint64_t>>& entered)
    {
        std::map<std::uint64_t, Collider2D*> byOrder;
        for (Collider2D* c : colliders) byOrder[c->physicsOrder()] = c;
        Strings out;
        for (auto [low, high] : entered) {
            Collider2D* first = byOrder[low];
            Collider2D* second = byOrder[high];
            if (second->attachedBody() && !first->attachedBody()) std::swap(first, second);
            for (auto& line : Heard(*first, *second)) out.push_back(line);
            for (auto& line : Heard(*second, *first)) out.push_back(line);
        }
        return out;
    }
};

TEST_F(TriggerPairsTest, EveryStepReportsExactlyThePairsThatBeganTouching)
{
    auto& layers = runtime().Service<Layers>();
    layers.SetCollide(Swarm, Swarm, false);
    layers.SetCollide(Enemy, Enemy, false);
    layers.SetCollide(Swarm, Other, false);

    std::vector<GameObject*> shots;
    for (int i = 0; i < 60; ++i) {
        auto* shot =
            Add(Circle("Shot" + std::to_string(i), {Random(-5, 5), Random(-5, 5), 0}, Random(0.1f, 0.3f), Swarm), true);
        shot->gameObject().AddComponent<Rigidbody2D>()->velocity = {Random(-6, 6), Random(-6, 6)};
        shots.push_back(&shot->gameObject());
    }
    GameObject* column = Place("Column", {0, 0});
    for (int i = 0; i < 15; ++i) {
        auto* enemy = Add(
            Box("Enemy" + std::to_string(i), {Random(-4, 4), Random(-4, 4), 0}, {0.6f, 0.6f}, Enemy, column), false);
        enemy->transform().SetLocalRotation(Quat::Euler(0, 0, Random(0, 90)));
    }
    for (int i = 0; i < 6; ++i)
        Add(Box("Gate" + std::to_string(i), {Random(-4, 4), Random(-4, 4), 0}, {1.5f, 0.3f}, Gate), true);
    for (int i = 0; i < 5; ++i)
        Add(Circle("Other" + std::to_string(i), {Random(-4, 4), Random(-4, 4), 0}, 0.4f, Other), true);
    // A ship: a body with a trigger hull and a wing below it; its own parts never pair.
    GameObject* ship = Place("Ship", {-4, 0});
    ship->AddComponent<Rigidbody2D>()->velocity = {3, 0.5f};
    Add(ship->AddComponent<BoxCollider2D>(), true)->size = {0.8f, 0.8f};
    Add(Box("Wing", {0, 0.5f}, {1.5f, 0.2f}, Gate, ship), true);

    std::set<std::pair<std::uint64_t, std::uint64_t>> before;
    std::size_t reported = 0;
    for (int step = 1; step <= 120; ++step) {
        StepPhysics(1);
        auto now = Touching();
        std::set<std::pair<std::uint64_t, std::uint64_t>> entered;
        std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                            std::inserter(entered, entered.end()));
        Strings got = Take();
        ASSERT_EQ(got, Expected(entered)) << "step " << step;
        reported += entered.size();
        before = now;

        // Between steps: shots leaving the field come back by their transform, the column sinks,
        // and now and then a collider changes layer, trigger flag or enabled state.
        column->transform().SetLocalPosition({0, -0.01f * float(step), 0});
        for (GameObject* shot : shots) {
            Vec3 p = shot->transform().position();
            if (std::abs(p.x) > 5 || std::abs(p.y) > 5) shot->transform().SetPosition({-p.x * 0.9f, -p.y * 0.9f, 0});
        }
        Collider2D* c = colliders[std::size_t(step * 7) % colliders.size()];
        switch (step % 4) {
        case 0: c->gameObject().SetLayer(c->gameObject().layer() == Swarm ? Gate : Swarm); break;
        case 1:
            c->isTrigger = !c->isTrigger;
            c->FieldsChanged();
            break;
        case 2: c->SetEnabled(!c->enabled()); break;
        default: c->gameObject().SetActive(!c->gameObject().activeSelf()); break;
        }
    }
    EXPECT_GT(reported, 100u) << "the scene is busy enough to mean something";
}

} // namespace
} // namespace Engine
