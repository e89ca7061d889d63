// The Game scene under stress, on the shipped content: the board full, every cannon firing its
// column, 20 enemy blocks on screen (too healthy to die, the column held still) and a given number
// of projectiles kept in flight. Two measures per frame: the game's own frame (everything but
// drawing) and the full frame with the software renderer at 540 x 960. Besides the mean, each
// reports the 95th percentile of its frames ("p95_ms").

#include "core/framework_types.h"
#include "core/game_manager.h"
#include "enemies/enemy_block.h"
#include "enemies/enemy_spawner.h"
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
#include "modules/wallet/wallet.h"
#include "player/player_types.h"
#include "ui/menu_system/menu.h"
#include "ui/menu_system/menu_manager.h"
#include "world/cannon.h"
#include "world/game_button.h"
#include "world/pool_manager.h"
#include "world/projectile.h"
#include "world/purchase_button.h"
#include "world/world_types.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace Korvend;

constexpr int EnemyPower = 1'000'000; // health in the millions: nothing dies during a run
constexpr int Blocks = 20;

// Runs before every frame once the stress is set up, warm-up included, outside the measured time.
using FrameHook = std::function<void(Engine::Runtime&)>;

class StressedGame {
public:
    StressedGame(int projectiles, bool draw, FrameHook beforeFrame = {})
        : _projectiles(projectiles), _beforeFrame(std::move(beforeFrame))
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
        rt.StepFrames(10);

        // The board full: twenty purchases through the purchase button.
        auto* purchase = rt.FindObjectOfType<World::PurchaseButtonButton>();
        purchase->moneyWallet->Add(1'000'000);
        for (int i = 0; i < 20; ++i) purchase->Click();
        rt.StepSeconds(1);

        // Twenty blocks on screen, held where they are.
        auto* spawner = rt.FindObjectOfType<EnemySystem::EnemySpawner>();
        spawner->moveSpeed = 0;
        spawner->canPush = false;
        spawner->canSpawn = false;
        for (auto* block : rt.FindObjectsOfType<EnemySystem::EnemyBlock>()) block->Setup(EnemyPower);
        int have = int(rt.FindObjectsOfType<EnemySystem::EnemyBlock>().size());
        for (int i = have; i < Blocks; ++i) {
            float y = 3.5f + 0.5f * float(i - have) + 0.25f; // between the start stack's rows
            spawner->SpawnEnemyBlock({0, y, 0}, Engine::Quat::Identity(), &spawner->transform())->Setup(EnemyPower);
        }
        Loomwork::Core::GameManager::Instance->StartGame();
        Warm();
    }

    // One frame; its time in milliseconds.
    double Frame()
    {
        TopUp();
        if (_beforeFrame) _beforeFrame(*_runtime);
        auto start = std::chrono::steady_clock::now();
        _runtime->Frame(1.0f / 60.0f);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    std::size_t InFlight() const { return _runtime->FindObjectsOfType<World::Projectile>().size(); }
    std::size_t Buttons() const { return _runtime->FindObjectsOfType<World::GameButton>().size(); }
    std::size_t FiringCannons() const
    {
        auto cannons = _runtime->FindObjectsOfType<World::Cannon>();
        return std::size_t(std::count_if(cannons.begin(), cannons.end(),
                                         [](World::Cannon* c) { return c->IsCannonActive() && c->IsActive(); }));
    }
    std::size_t BlocksShown() const { return _runtime->FindObjectsOfType<EnemySystem::EnemyBlock>().size(); }

private:
    // Slow shots spread under the enemies keep the count up; the cannons add their own volleys.
    void TopUp()
    {
        auto& pool = World::PoolManager::Instance->ProjectilePool();
        pool.capacity = std::max(pool.capacity, _projectiles + 200);
        Engine::Random& random = _runtime->random();
        for (std::size_t n = pool.Counts().inUse; int(n) < _projectiles; ++n) {
            Engine::Vec3 at{random.Range(-2.4f, 2.4f), random.Range(-1.3f, 2.5f), 0};
            Engine::GameObject* shot = pool.Spawn(at, Engine::Quat::Identity());
            if (auto* projectile = shot ? shot->GetComponent<World::Projectile>() : nullptr)
                projectile->Shoot({1, 0.6f, 0.2f, 1}, at, {0, 1, 0}, 1.5f, 1, 0, false);
        }
    }
    void Warm()
    {
        for (int i = 0; i < 120; ++i) Frame();
    }

    std::unique_ptr<Engine::Runtime> _runtime = std::make_unique<Engine::Runtime>();
    int _projectiles;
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
    state.counters["in_flight"] = double(game.InFlight());
    state.counters["buttons"] = double(game.Buttons());
    state.counters["cannons"] = double(game.FiringCannons());
    state.counters["blocks"] = double(game.BlocksShown());
    auto* menus = Loomwork::UI::MenuSystem::MenuManager::Instance.Get();
    Loomwork::UI::MenuSystem::Menu* menu = nullptr;
    state.counters["game_menu"] = menus && menus->TryGetMenu("Game", menu) && menu->IsOpen();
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
