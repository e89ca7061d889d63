// 2D physics: point probes over a board-sized crowd of colliders, and one fixed step of a volley
// in flight (velocity bodies with trigger shapes) through a sinking block of enemies.

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

// 1,000 unit boxes on a 40 × 25 grid, probed at 10,000 points (about nine in ten hit).
void BM_OverlapPoint10kOver1kColliders(benchmark::State& state)
{
    Log::SetTerminal(false);
    Runtime runtime;
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = runtime.CreateObject("Cell");
        o->transform().SetLocalPosition({float(i % 40), float(i / 40), 0});
        o->AddComponent<BoxCollider2D>()->size = {0.95f, 0.95f};
    }
    std::vector<Vec2> points;
    for (int i = 0; i < 10000; ++i)
        points.push_back({runtime.random().Range(-0.5f, 39.5f), runtime.random().Range(-0.5f, 24.5f)});
    Physics2D& physics = runtime.Service<Physics2D>();
    physics.SyncTransforms();
    for (auto _ : state) {
        int hits = 0;
        for (Vec2 p : points) hits += physics.OverlapPoint(p, LayerMask::Everything()) != nullptr;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
}
BENCHMARK(BM_OverlapPoint10kOver1kColliders)->Unit(benchmark::kMillisecond);

// One point query among a given number of unit boxes on a square grid, nothing moving: a query
// should cost about the logarithm of the crowd, not its size.
void BM_OverlapPoint_Colliders(benchmark::State& state)
{
    Log::SetTerminal(false);
    Runtime runtime;
    int count = int(state.range(0));
    int side = 1;
    while (side * side < count) ++side;
    for (int i = 0; i < count; ++i) {
        GameObject* o = runtime.CreateObject("Cell");
        o->transform().SetLocalPosition({float(i % side), float(i / side), 0});
        o->AddComponent<BoxCollider2D>()->size = {0.95f, 0.95f};
    }
    std::vector<Vec2> points;
    for (int i = 0; i < 1024; ++i)
        points.push_back(
            {runtime.random().Range(-0.5f, float(side) - 0.5f), runtime.random().Range(-0.5f, float(side) - 0.5f)});
    Physics2D& physics = runtime.Service<Physics2D>();
    physics.SyncTransforms();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(physics.OverlapPoint(points[next], LayerMask::Everything()));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(BM_OverlapPoint_Colliders)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A projectile that goes back below the volley when it enters an enemy, so the step stays busy.
class Recycled : public Component {
    KORVEND_COMPONENT(Recycled)
public:
    void OnTriggerEnter2D(Collider2D&) override
    {
        Vec3 p = transform().position();
        transform().SetPosition({p.x, p.y - 12, 0});
        ++contacts;
    }
    int contacts = 0;
};

// 500 shots (velocity bodies, trigger circles) fly up through 200 enemies on a sinking parent.
void BM_PhysicsStep500ShotsThrough200Enemies(benchmark::State& state)
{
    Log::SetTerminal(false);
    Runtime runtime;
    constexpr int ShotLayer = 8, EnemyLayer = 9;
    runtime.Service<Layers>().SetCollide(ShotLayer, ShotLayer, false);
    GameObject* column = runtime.CreateObject("Column");
    for (int i = 0; i < 200; ++i) {
        GameObject* enemy = runtime.CreateObject("Enemy", &column->transform());
        enemy->SetLayer(EnemyLayer);
        enemy->transform().SetLocalPosition({float(i % 20) * 0.5f, 10 + float(i / 20) * 0.5f, 0});
        enemy->AddComponent<BoxCollider2D>()->size = {0.45f, 0.45f};
    }
    std::vector<Recycled*> shots;
    for (int i = 0; i < 500; ++i) {
        GameObject* shot = runtime.CreateObject("Shot");
        shot->SetLayer(ShotLayer);
        shot->transform().SetLocalPosition({float(i % 20) * 0.5f, -float(i / 20) * 0.4f, 0});
        auto* circle = shot->AddComponent<CircleCollider2D>();
        circle->radius = 0.1f;
        circle->isTrigger = true;
        shot->AddComponent<Rigidbody2D>()->velocity = {0, 10};
        shots.push_back(shot->AddComponent<Recycled>());
    }
    Physics2D& physics = runtime.Service<Physics2D>();
    for (int i = 0; i < 100; ++i) physics.Step(); // reach a steady flow first
    int step = 0;
    for (auto _ : state) {
        column->transform().SetLocalPosition({0, -0.01f * float(step++ % 100), 0});
        physics.Step();
    }
    int contacts = 0;
    for (Recycled* shot : shots) contacts += shot->contacts;
    state.counters["contactsPerStep"] = double(contacts) / double(step + 100);
}
BENCHMARK(BM_PhysicsStep500ShotsThrough200Enemies)->Unit(benchmark::kMicrosecond);

} // namespace
