// The cost of the frame loop itself: an empty frame and a frame of many per-frame components.

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <benchmark/benchmark.h>

namespace {

// Moves its object along x by one unit per second. The work is kept tiny, a read and a write of
// the transform, so that the cost of calling it shows.
class Drifter : public Engine::Component {
    KORVEND_COMPONENT(Drifter)
public:
    void Update() override
    {
        Engine::Vec3 p = transform().localPosition();
        p.x += runtime().time().deltaTime;
        transform().SetLocalPosition(p);
    }
};

void BM_EmptyFrame(benchmark::State& state)
{
    Engine::Runtime runtime;
    for (auto _ : state) runtime.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithPerFrameComponents(benchmark::State& state)
{
    Engine::Log::SetTerminal(false);
    Engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) runtime.CreateObject("Drifter")->AddComponent<Drifter>();
    runtime.Frame(1.0f / 60); // starts them
    for (auto _ : state) runtime.Frame(1.0f / 60);
    // Counts component updates, 10,000 per frame with the argument below, so the reported rate is
    // per component and not per frame.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithPerFrameComponents)->Arg(10000);

// Every object is destroyed before a frame has run. The Frame after each batch of 1,000 is inside
// the measured time, so whatever it does about them counts too.
void BM_CreateAndDestroyObjects(benchmark::State& state)
{
    Engine::Runtime runtime;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            Engine::GameObject* o = runtime.CreateObject("Short");
            o->AddComponent<Drifter>();
            runtime.Destroy(o);
        }
        runtime.Frame(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateAndDestroyObjects);

} // namespace
