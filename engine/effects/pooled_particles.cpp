#include "engine/effects/pooled_particles.h"

#include "engine/core/game_object.h"
#include "engine/pool/object_pool.h"
#include "engine/render/particle_system.h"

namespace Engine {

ParticleSystem* ShowPooledParticles(ObjectPool& pool, Vec3 position, Color startColor)
{
    GameObject* effect = pool.Spawn(position, Quat::Identity(), nullptr);
    if (!effect) return nullptr;
    auto* particles = effect->GetComponentInChildren<ParticleSystem>(true);
    if (!particles) {
        pool.Despawn(effect);
        return nullptr;
    }
    // Particles take their colour as they are drawn, so an effect that started on showing still
    // comes out in this colour.
    particles->startColor = startColor;
    pool.Despawn(effect, particles->lifetime);
    return particles;
}

} // namespace Engine
