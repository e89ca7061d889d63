// The Game scene under stress (player/stress_game.h), on the shipped content, with a given number
// of projectiles kept in flight. Two measures per frame: the game's own frame (everything but
// drawing) and the full frame with the software renderer at 540 x 960. Besides the mean, each
// reports the 95th percentile of its frames ("p95_ms").

#include "core/framework_types.h"
#include "enemies/enemy_types.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/engine_types.h"
#include "engine/render/renderer.h"
#include "player/player_types.h"
#include "player/stress_game.h"
#include "ui/menu_system/menu.h"
#include "ui/menu_system/menu_manager.h"
#include "world/world_types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Korvend;

// Runs before every frame once the stress is set up, warm-up included, outside the measured time.
using FrameHook = std::function<void(Engine::Runtime&)>;

class StressedGame {
public:
    StressedGame(int projectiles, bool draw, FrameHook beforeFrame = {})
        : _stress(projectiles), _beforeFrame(std::move(beforeFrame))
    {
        Engine::Log::SetTerminal(false);
        Engine::Runtime& rt = *_runtime;
        rt.Service<Engine::ContentRoot>().SetPath(KORVEND_CONTENT);
        Engine::SetupEngine(rt);
        auto& types = rt.Service<Engine::TypeRegistry>();
        Loomwork::Core::RegisterFrameworkTypes(types);
        World::RegisterWorldTypes(types);
        Player::RegisterPlayerTypes(types);
        EnemySystem::RegisterEnemyTypes(types);
        rt.Service<Engine::ContentSettings>().EnsureLoaded();
        if (draw) rt.Service<Engine::Renderer>().UseSoftwareTarget(540, 960);
        else rt.hooks().render = nullptr;
        rt.Service<Engine::SceneManager>().LoadScene("Splash");
        if (std::string missing = _stress.SetUp(rt); !missing.empty()) throw std::runtime_error("stress: " + missing);
        Warm();
    }

    // One frame; its time in milliseconds.
    double Frame()
    {
        _stress.TopUp(*_runtime);
        if (_beforeFrame) _beforeFrame(*_runtime);
        auto start = std::chrono::steady_clock::now();
        _runtime->Frame(1.0f / 60.0f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    Player::StressGame::Counts Count() const { return Player::StressGame::Count(*_runtime); }

private:
    void Warm()
    {
        for (int i = 0; i < 120; ++i) Frame();
    }

    std::unique_ptr<Engine::Runtime> _runtime = std::make_unique<Engine::Runtime>();
    Player::StressGame _stress;
    FrameHook _beforeFrame;
};

void Measure(benchmark::State& state, bool draw, FrameHook beforeFrame = {})
{
    StressedGame game(int(state.range(0)), draw, std::move(beforeFrame));
    std::vector<double> frames;
    for (auto _ : state) {
        double ms = game.Frame();
        state.SetIterationTime(ms / 1000.0);
        frames.push_back(ms);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p95_ms"] = frames.empty() ? 0 : frames[std::size_t(double(frames.size() - 1) * 0.95)];
    auto counts = game.Count();
    state.counters["in_flight"] = double(counts.inFlight);
    state.counters["buttons"] = double(counts.buttons);
    state.counters["cannons"] = double(counts.firingCannons);
    state.counters["blocks"] = double(counts.blocks);
    state.counters["game_menu"] = counts.gameMenu;
}

void BM_GameFrame_Stress(benchmark::State& state) { Measure(state, false); }
void BM_FullSoftwareFrame_Stress(benchmark::State& state) { Measure(state, true); }
// The same without the screens, to show what they cost.
void BM_FullSoftwareFrame_Stress_NoScreens(benchmark::State& state)
{
    Measure(state, true, [](Engine::Runtime& runtime) {
        if (Engine::GameObject* screens = runtime.Find("Screens")) screens->SetActive(false);
    });
}
// The same with the pause menu always animating over the game menu: opened and closed in turn
// every 0.35 s (its items take 0.3 s), the game itself not paused.
void BM_FullSoftwareFrame_Stress_PauseMenuAnimating(benchmark::State& state)
{
    int frame = 0;
    Measure(state, true, [frame](Engine::Runtime&) mutable {
        auto* menus = Loomwork::UI::MenuSystem::MenuManager::Instance.Get();
        if (!menus || frame++ % 21 != 0) return;
        Loomwork::UI::MenuSystem::Menu* pause = nullptr;
        if (!menus->TryGetMenu("Pause", pause)) return;
        pause->SetActive(!pause->IsOpen(), false);
    });
}

BENCHMARK(BM_GameFrame_Stress)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSoftwareFrame_Stress)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSoftwareFrame_Stress_NoScreens)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullSoftwareFrame_Stress_PauseMenuAnimating)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
