#pragma once
// Run-wide tallies of the combat for the program's report: they outlive level reloads, so a long
// run reports everything that happened in it, not only in the level now open.

#include <cstdint>
#include <optional>

namespace Engine {
class Runtime;
}

namespace Korvend::World {

struct CombatStats {
    explicit CombatStats(Engine::Runtime&) {}

    std::uint64_t fired = 0;  // projectiles released by cannons
    std::uint64_t killed = 0; // enemies that died
    std::uint64_t losses = 0; // levels lost
    // Game time of the loss of the level now open; cleared when a level opens.
    std::optional<double> lostAt;
};

// The level scene's combat sections of the report: "enemies" (alive now, killed in the run),
// "projectiles" (in flight now, fired in the run), "pools" (per pool: spawned, in use, capacity),
// "power" (the spawner's power for new blocks) and "lost" (game time of this level's loss, or null)
// with "losses" (levels lost in the run).
void AddCombatReportSections(Engine::Runtime& runtime);
void RemoveCombatReportSections(Engine::Runtime& runtime);

} // namespace Korvend::World
