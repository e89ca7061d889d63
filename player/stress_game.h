#pragma once
// StressGame: drives the Game scene into its heaviest steady state, for measuring frames — the
// board full, every cannon firing its column, 20 enemy blocks on screen (too healthy to die, the
// column held still) and a given number of projectiles kept in flight. The benchmark and the
// program's `--stress N` both go through here, so both measure the very same state.
//
// Unlike the auto player it calls the game directly: it is a fixture, not a player.

#include <cstddef>
#include <string>

namespace Engine {
class Runtime;
}

namespace Korvend::Player {

class StressGame {
public:
    static constexpr int EnemyPower = 1'000'000; // health in the millions: nothing dies during a run
    static constexpr int Blocks = 20;

    explicit StressGame(int projectiles) : _projectiles(projectiles) {}

    // With the Splash scene just loaded: runs the frames that reach the Game scene and sets the
    // stress up there. What is missing for it when it cannot (other content); empty when set up.
    std::string SetUp(Engine::Runtime& runtime) const;
    // Before every frame: spawns what is missing from the projectiles in flight.
    void TopUp(Engine::Runtime& runtime) const;

    struct Counts {
        std::size_t inFlight = 0;
        std::size_t buttons = 0;
        std::size_t firingCannons = 0;
        std::size_t blocks = 0;
        bool gameMenu = false; // the Game menu is open
    };
    static Counts Count(Engine::Runtime& runtime);

    int projectiles() const { return _projectiles; }

private:
    int _projectiles;
};

} // namespace Korvend::Player
