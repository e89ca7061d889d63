/*
 * Registers callbacks with the runtime's report service, each of which builds one JSON section
 * when it is called. Live figures are counted from the objects present at that moment, while run
 * totals come from the shared CombatStats. The callbacks hold the runtime and the stats by
 * reference, so both must outlive the registration.
 */
#include "world/combat_stats.h"

#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_spawner.h"
#include "enemies/health.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "world/pool_manager.h"
#include "world/projectile.h"

namespace Korvend::World {
namespace {

// Removal goes by these names, so they must match the ones passed to Add below; a section left out
// here would stay registered.
constexpr const char* Sections[] = {"enemies", "projectiles", "pools", "power", "lost", "losses"};

nlohmann::json PoolJson(const Engine::ObjectPool& pool)
{
    Engine::PoolCounts c = pool.Counts();
    return {{"spawned", c.spawned},
            {"inUse", c.inUse},
            {"capacity", c.capacity},
            {"created", c.created},
            {"recycled", c.recycled}};
}

} // namespace

void AddCombatReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    auto& stats = runtime.Service<CombatStats>();
    sections.Add("enemies", [&runtime, &stats] {
        std::size_t alive = 0;
        // An enemy without a health component is not counted as alive.
        for (EnemySystem::Enemy* enemy : runtime.FindObjectsOfType<EnemySystem::Enemy>())
            if (enemy->health && enemy->health->IsAlive()) ++alive;
        return nlohmann::json{{"alive", alive}, {"killed", stats.killed}};
    });
    sections.Add("projectiles", [&runtime, &stats] {
        return nlohmann::json{{"inFlight", runtime.FindObjectsOfType<Projectile>().size()}, {"fired", stats.fired}};
    });
    // The managers are looked up on each call. One that is absent leaves its keys out, and with
    // neither present the section is an empty object, not null.
    sections.Add("pools", [] {
        nlohmann::json out = nlohmann::json::object();
        if (PoolManager* pools = PoolManager::Instance) {
            out["projectiles"] = PoolJson(pools->ProjectilePool());
            out["blocks"] = PoolJson(pools->BlockPool());
            out["bursts"] = PoolJson(pools->ProjectileDieEffectPool());
        }
        if (EnemySystem::EnemyManager* enemies = EnemySystem::EnemyManager::Instance)
            out["enemyDeaths"] = PoolJson(enemies->enemyDiePool);
        return out;
    });
    sections.Add("power", [&runtime]() -> nlohmann::json {
        // With several spawners only the first one found is reported. The explicit return type
        // lets the callback give either null or a value.
        auto spawners = runtime.FindObjectsOfType<EnemySystem::EnemySpawner>();
        if (spawners.empty()) return nullptr;
        return spawners.front()->MaxPower();
    });
    sections.Add("lost", [&stats]() -> nlohmann::json {
        if (!stats.lostAt) return nullptr;
        return *stats.lostAt;
    });
    sections.Add("losses", [&stats] { return nlohmann::json(stats.losses); });
}

void RemoveCombatReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    for (const char* name : Sections) sections.Remove(name);
}

} // namespace Korvend::World
