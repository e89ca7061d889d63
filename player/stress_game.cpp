/*
 * Fills the running game to a fixed load and reports how much of it is present. SetUp must succeed
 * first: it buys the buttons, freezes the spawner, fills up the blocks and starts the game. TopUp
 * then restores the projectile count before a frame, and Count reads the totals back by searching
 * the live objects. Nothing is cached between calls; the wanted projectile number is the only
 * state kept.
 */
#include "player/stress_game.h"

#include "core/game_manager.h"
#include "enemies/enemy_block.h"
#include "enemies/enemy_spawner.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "modules/wallet/wallet.h"
#include "ui/menu_system/menu.h"
#include "ui/menu_system/menu_manager.h"
#include "world/cannon.h"
#include "world/game_button.h"
#include "world/pool_manager.h"
#include "world/projectile.h"
#include "world/purchase_button.h"

#include <algorithm>

namespace Korvend::Player {

std::string StressGame::SetUp(Engine::Runtime& rt) const
{
    // The searches below look in whatever scene is loaded, so these frames must run before them.
    rt.StepFrames(10);

    // The board full: twenty purchases through the purchase button.
    auto* purchase = rt.FindObjectOfType<World::PurchaseButtonButton>();
    if (!purchase || !purchase->moneyWallet) return "no purchase button with a wallet in the Game scene";
    if (!World::PoolManager::Instance) return "no pool manager in the Game scene";
    purchase->moneyWallet->Add(1'000'000);
    for (int i = 0; i < 20; ++i) purchase->Click();
    rt.StepSeconds(1);

    // Twenty blocks on screen, held where they are.
    auto* spawner = rt.FindObjectOfType<EnemySystem::EnemySpawner>();
    // A return from here on leaves the money and the purchases above in place.
    if (!spawner) return "no enemy spawner in the Game scene";
    if (!Loomwork::Core::GameManager::Instance) return "no game manager in the Game scene";
    spawner->moveSpeed = 0;
    spawner->canPush = false;
    spawner->canSpawn = false;
    for (auto* block : rt.FindObjectsOfType<EnemySystem::EnemyBlock>()) block->Setup(EnemyPower);
    // Counted after spawning is switched off, and no frame is stepped before the loop ends, so the
    // number stays valid while blocks are added.
    int have = int(rt.FindObjectsOfType<EnemySystem::EnemyBlock>().size());
    for (int i = have; i < Blocks; ++i) {
        // With 8 blocks present, 12 are added: the first at y = 3.75, the next at 4.25, the last
        // at 9.25. With 20 or more the loop adds none.
        float y = 3.5f + 0.5f * float(i - have) + 0.25f; // between the start stack's rows
        spawner->SpawnEnemyBlock({0, y, 0}, Engine::Quat::Identity(), &spawner->transform())->Setup(EnemyPower);
    }
    Loomwork::Core::GameManager::Instance->StartGame();
    return {};
}

// Slow shots spread under the enemies keep the count up; the cannons add their own volleys.
void StressGame::TopUp(Engine::Runtime& rt) const
{
    // The manager is used unchecked here; SetUp reports an error when it is absent.
    auto& pool = World::PoolManager::Instance->ProjectilePool();
    // Only ever raised, leaving room for the cannons' shots on top: 500 wanted projectiles need a
    // capacity of at least 700.
    pool.capacity = std::max(pool.capacity, _projectiles + 200);
    Engine::Random& random = rt.random();
    // The use count is read once and each pass is one attempt, so 420 in use of 500 means 80
    // tries. A spawn that yields nothing still advances `n`, which keeps the loop finite.
    for (std::size_t n = pool.Counts().inUse; int(n) < _projectiles; ++n) {
        Engine::Vec3 at{random.Range(-2.4f, 2.4f), random.Range(-1.3f, 2.5f), 0};
        Engine::GameObject* shot = pool.Spawn(at, Engine::Quat::Identity());
        if (auto* projectile = shot ? shot->GetComponent<World::Projectile>() : nullptr)
            projectile->Shoot({1, 0.6f, 0.2f, 1}, at, {0, 1, 0}, 1.5f, 1, 0, false);
    }
}

StressGame::Counts StressGame::Count(Engine::Runtime& rt)
{
    Counts counts;
    counts.inFlight = rt.FindObjectsOfType<World::Projectile>().size();
    counts.buttons = rt.FindObjectsOfType<World::GameButton>().size();
    auto cannons = rt.FindObjectsOfType<World::Cannon>();
    // A cannon counts only when both of its checks hold.
    counts.firingCannons = std::size_t(std::count_if(
        cannons.begin(), cannons.end(), [](World::Cannon* c) { return c->IsCannonActive() && c->IsActive(); }));
    counts.blocks = rt.FindObjectsOfType<EnemySystem::EnemyBlock>().size();
    auto* menus = Loomwork::UI::MenuSystem::MenuManager::Instance.Get();
    Loomwork::UI::MenuSystem::Menu* menu = nullptr;
    // The order matters: `menu` is read only after the manager exists and the lookup has
    // succeeded.
    counts.gameMenu = menus && menus->TryGetMenu("Game", menu) && menu->IsOpen();
    return counts;
}

} // namespace Korvend::Player
