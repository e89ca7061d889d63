// Tweens: one frame's advance of 10,000 running tweens, as plain float values and as transform positions.

#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// This many tweens are stepped per benchmark iteration, and it is also the factor for the item
// counts below.
constexpr int TweenCount = 10000;
// Long enough that no tween ends while the benchmark runs.
constexpr float Forever = 1e6f;

void BM_Advance10kValueTweens(benchmark::State& state)
{
    Engine::Runtime runtime;
    auto& tweens = runtime.Service<Engine::Tweens>();
    std::vector<float> values(TweenCount, 0.0f);
    // Both lambdas hold a reference to an element of the vector, so the vector is given its full
    // size first and must not grow while the tweens run.
    for (float& v : values) tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, Forever);
    for (auto _ : state) {
        // At 1/60 a step, a duration of 1e6 takes 60 million steps to use up.
        tweens.Step(1.0f / 60, 1.0f / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Advance10kValueTweens)->Unit(benchmark::kMicrosecond);

void BM_Advance10kTransformTweens(benchmark::State& state)
{
    Engine::Runtime runtime;
    auto& tweens = runtime.Service<Engine::Tweens>();
    for (int i = 0; i < TweenCount; ++i) {
        auto* object = runtime.CreateObject("Box");
        // Built before the timed loop, so object creation stays out of the figure while the cost
        // of the OutBack curve is in it.
        Engine::TweenLocalPosition(object->transform(), {1, 2, 3}, Forever).SetEase(Engine::Ease::OutBack);
    }
    for (auto _ : state) tweens.Step(1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_Advance10kTransformTweens)->Unit(benchmark::kMicrosecond);

} // namespace
