#pragma once
// A shot a cannon releases: it flies at the velocity set by Shoot, passes at most one gate per
// flight (which changes its damage and size), and bursts on its first other contact, dealing its
// damage to the Health above what it touched. A burst projectile goes back to the projectile pool.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace Engine {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class TrailRenderer;
} // namespace Engine

namespace Korvend::World {

class PoolManager;
class ProjectileMultiplicator;

class Projectile : public Engine::Component {
    KORVEND_COMPONENT(Projectile)
public:
    static constexpr const char* Tag = "Projectile";

    Engine::Ref<Engine::SpriteRenderer> sp; // on a child object; takes the shot's colour and size
    Engine::Ref<Engine::TrailRenderer> trailRenderer;
    Engine::Ref<Engine::Rigidbody2D> rb;

    void Describe(Engine::FieldVisitor& v) override;

    // PoolManager::Instance, taken the first time it is needed; null when the scene has none.
    World::PoolManager* GetPoolManager();

    // Starts a flight: mark, trail, size (0.3 + 0.05 x index), colour, damage, place, velocity.
    void Shoot(Engine::Color color, Engine::Vec3 spawnPoint, Engine::Vec3 dir, float speed, int damageAmount, int index,
               bool multiplicated);

    void OnTriggerEnter2D(Engine::Collider2D& other) override;

    int DamageAmount() const { return _damageAmount; }
    bool IsMultiplicated() const { return _isMultiplicated; }

private:
    // Whether the contact was a gate this flight may still use.
    bool TryPassGate(Engine::Collider2D& other);
    void Burst(Engine::Collider2D& other);
    void PlayBurstEffect(World::PoolManager* pools);

    int _damageAmount = 0;
    bool _isMultiplicated = false;
    Engine::Ref<World::PoolManager> _poolManager;
};

} // namespace Korvend::World
