/*
 * Each manager publishes itself through a static reference when it wakes, and users reach the
 * pools through that reference. The reference is null before the first Awake and again after the
 * published manager is destroyed, so callers have to test it.
 */
#pragma once
// The level scene's three object pools: projectiles, enemy blocks and projectile bursts.

#include "engine/core/component.h"
#include "engine/pool/object_pool.h"

namespace Korvend::World {

class PoolManager : public Engine::Component {
    KORVEND_COMPONENT(PoolManager)
public:
    static Engine::InstanceRef<PoolManager> Instance;

    Engine::ObjectPool projectilePool;
    Engine::ObjectPool blockPool;
    Engine::ObjectPool projectileDieEffectPool;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Managers; }
    void Describe(Engine::FieldVisitor& v) override
    {
        v("projectilePool", projectilePool)("blockPool", blockPool)("projectileDieEffectPool", projectileDieEffectPool);
    }
    void Awake() override { Instance = this; }
    void OnDestroy() override
    {
        // If a second manager woke later, Instance points to that one, and destroying the earlier
        // manager must not clear it.
        if (Instance == this) Instance = nullptr;
    }

    Engine::ObjectPool& ProjectilePool() { return projectilePool; }
    Engine::ObjectPool& BlockPool() { return blockPool; }
    Engine::ObjectPool& ProjectileDieEffectPool() { return projectileDieEffectPool; }
};

} // namespace Korvend::World
