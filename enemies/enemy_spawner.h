#pragma once
// The column of enemy blocks: a start stack when the level starts, a steady sinking towards the
// board while the game is on, a short lift at every kill, and a fresh block at the top whenever
// the newest one has sunk far enough. Block health follows the player's total button power.

#include "core/game_state.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"

namespace Korvend::World {
class ButtonsManager;
class GameButton;
class PoolManager;
} // namespace Korvend::World

namespace Korvend::EnemySystem {

class Enemy;
class EnemyBlock;

class EnemySpawner : public Engine::Component, public Loomwork::Core::IGameActionListener {
    KORVEND_COMPONENT(EnemySpawner)
public:
    static constexpr float KillPush = 5.0f;
    static constexpr float MaxLiftAboveStart = 3.0f; // how high a push can lift the newest block
    static constexpr float SpawnDepth = 2.0f;        // how far the newest block sinks before the next

    float moveSpeed = 0.5f;
    float slowDownSpeed = 10.0f;
    int startBlocks = 10;
    bool canPush = true;
    bool canSpawn = true;

    void Describe(Engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnGameAction(Loomwork::Core::GameAction action) override;

    // Replaces the current push velocity (pushes do not add up).
    void Push(float force);
    // One new block at the start height, set up with the power of this moment.
    void SpawnBlock();
    // One block of the block pool at a world place under `parent`; null when none can be had.
    EnemyBlock* SpawnEnemyBlock(Engine::Vec3 position, Engine::Quat rotation, Engine::Transform* parent);
    // The world position of the newest block (the spawner's own when there is none).
    Engine::Vec3 GetMainPos() const;

    bool IsGameOn() const { return _isGameOn; }
    Engine::Vec3 PushForce() const { return _pushForce; }
    Engine::Vec3 StartPos() const { return _startPos; }
    int MaxPower() const { return _maxPower; }
    EnemyBlock* LastEnemyBlock() const { return _lastEnemyBlock.Get(); }

private:
    void SubscribePurchases();
    void UnsubscribePurchases();
    void OnNewButtonAdded(World::GameButton* button);

    bool _isGameOn = false;
    Engine::Vec3 _pushForce;
    Engine::Vec3 _startPos;
    int _maxPower = 0;
    Engine::Ref<EnemyBlock> _lastEnemyBlock;
    World::PoolManager* _poolManager = nullptr;
    Engine::Ref<World::ButtonsManager> _buttonsManager;
    bool _started = false;
    bool _triedFirstBlock = false;
    int _dieSubscription = 0;
    int _purchaseSubscription = 0;
};

} // namespace Korvend::EnemySystem
