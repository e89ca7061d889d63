/*
 * Carries a shot from launch to impact. Shoot sets the flight's state, and from then on trigger
 * contacts drive everything: a contact is first offered to TryPassGate, and one that is not
 * absorbed there goes on to Burst. Burst deals the damage, hands the object back and then shows
 * the effect. The _isMultiplicated mark decides between the two paths and lasts until the next
 * Shoot.
 */
#include "world/projectile.h"

#include "enemies/health.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/effects/pooled_particles.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "world/pool_manager.h"
#include "world/projectile_multiplicator.h"

namespace Korvend::World {

void Projectile::Describe(Engine::FieldVisitor& v) { v("sp", sp)("trailRenderer", trailRenderer)("rb", rb); }

PoolManager* Projectile::GetPoolManager()
{
    // While the cache is empty each call looks again, so a manager that wakes after this
    // projectile is still found.
    if (!_poolManager) _poolManager = PoolManager::Instance;
    return _poolManager.Get();
}

void Projectile::Shoot(Engine::Color color, Engine::Vec3 spawnPoint, Engine::Vec3 dir, float speed, int damageAmount,
                       int index, bool multiplicated)
{
    _isMultiplicated = multiplicated;
    if (auto* trail = trailRenderer.Get()) {
        trail->Clear();
        trail->startColor = color;
        trail->endColor = color.WithAlpha(0);
    }
    if (auto* sprite = sp.Get()) {
        // The size goes on the sprite's transform, while a gate scales the projectile's own: index
        // 0 gives 0.3, index 4 gives 0.5.
        const float s = 0.3f + 0.05f * float(index);
        sprite->transform().SetLocalScale({s, s, s});
        sprite->color = color;
    }
    _damageAmount = damageAmount;
    transform().SetPosition(spawnPoint);
    // The direction is not normalised here, so its length counts too: dir (0, 2) at speed 5 gives
    // a velocity of (0, 10). Its z is dropped.
    if (auto* body = rb.Get()) body->velocity = {dir.x * speed, dir.y * speed};
}

void Projectile::OnTriggerEnter2D(Engine::Collider2D& other)
{
    if (TryPassGate(other)) return;
    // Tagged as a gate but without one: not a gate, and not an obstacle either.
    if (!_isMultiplicated && other.gameObject().CompareTag(ProjectileMultiplicator::Tag)) return;
    // A gate met after the mark is set also ends up here, so a second gate bursts the shot.
    Burst(other);
}

bool Projectile::TryPassGate(Engine::Collider2D& other)
{
    if (_isMultiplicated || !other.gameObject().CompareTag(ProjectileMultiplicator::Tag)) return false;
    auto* gate = other.gameObject().GetComponentInParent<ProjectileMultiplicator>(true);
    if (!gate) return false;
    // Set only once a gate component has been found, so a tagged object without one does not use
    // up the flight's single pass.
    _isMultiplicated = true;
    // With a multiplying gate of amount 2, a damage of 3 becomes 6 and the scale below grows by
    // 1.25.
    _damageAmount = gate->Apply(_damageAmount);
    const float f = gate->ScaleFactor();
    transform().SetLocalScale(transform().localScale().Scaled({f, f, f}));
    gate->Use();
    return true;
}

void Projectile::Burst(Engine::Collider2D& other)
{
    // The search starts at the touched object and goes up its parents, so a collider on a child
    // still reaches the Health. Without one the shot bursts and harms nothing.
    if (auto* health = other.gameObject().GetComponentInParent<EnemySystem::Health>(true))
        health->Damage(EnemySystem::DamageData(_damageAmount, &transform()));

    PoolManager* pools = GetPoolManager();
    // Handing it back (rather than only hiding it) keeps the pool from making a new copy per shot.
    if (pools) pools->ProjectilePool().Despawn(&gameObject());
    else gameObject().SetActive(false);
    PlayBurstEffect(pools);
}

void Projectile::PlayBurstEffect(PoolManager* pools)
{
    if (!pools) {
        Engine::Log::Error("Projectile: no PoolManager in the scene, the burst effect is skipped");
        return;
    }
    // Without a sprite there is no shot colour to copy, so the burst is white.
    Engine::Color colour = sp ? sp->color : Engine::Color::White();
    if (auto* particles = Engine::ShowPooledParticles(pools->ProjectileDieEffectPool(), transform().position(), colour))
        particles->Play();
}

} // namespace Korvend::World
