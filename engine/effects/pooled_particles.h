#pragma once
// A particle effect taken from a pool for one burst: shown at a world position in a colour, and
// handed back to its pool once its particles are gone, so the game never has to return it.

#include "engine/math/vec.h"

namespace Engine {

class ObjectPool;
class ParticleSystem;

// The effect's particle system (on its object or a child), with `startColor` set; null, with the
// copy handed back at once, when the effect has none. Whether to Play it is the caller's: effects
// that play when shown need nothing more.
ParticleSystem* ShowPooledParticles(ObjectPool& pool, Vec3 position, Color startColor);

} // namespace Engine
