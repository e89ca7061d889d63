/*
 * Moves its own transform, which carries the blocks parented to it, and adds blocks at the start
 * height as the column sinks. Start reads the button power and stacks the first blocks; from
 * StartGame until a win or loss, Update applies sinking and push, limits the lift and spawns.
 * Enemy deaths arrive as pushes, purchases as added power, which reaches only the blocks set up
 * afterwards.
 */
#include "enemies/enemy_spawner.h"

#include "enemies/enemy.h"
#include "enemies/enemy_block.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/pool_manager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Korvend::EnemySystem {

using Loomwork::Core::GameAction;
using Loomwork::Core::GameActionEvent;

void EnemySpawner::Describe(Engine::FieldVisitor& v)
{
    v("moveSpeed", moveSpeed)("slowDownSpeed", slowDownSpeed)("startBlocks", startBlocks);
    v("canPush", canPush)("canSpawn", canSpawn);
}

void EnemySpawner::OnEnable()
{
    _dieSubscription = Enemy::OnAnyEnemyDie.Add([this](Enemy*) { Push(KillPush); });
    GameActionEvent::AddListener(this);
    // Re-enabled after its start, it follows purchases again.
    if (_started) SubscribePurchases();
}

void EnemySpawner::OnDisable()
{
    Enemy::OnAnyEnemyDie.Remove(_dieSubscription);
    _dieSubscription = 0;
    GameActionEvent::RemoveListener(this);
    UnsubscribePurchases();
}

void EnemySpawner::Start()
{
    _started = true;
    _buttonsManager = World::ButtonsManager::Instance;
    if (_buttonsManager) _maxPower = _buttonsManager->GetAllButtonsPower();
    else
        Engine::Log::Error("EnemySpawner " + gameObject().Path() +
                           ": no ButtonsManager; enemy health starts from power 0");

    _poolManager = World::PoolManager::Instance;
    if (!_poolManager)
        Engine::Log::Error("EnemySpawner " + gameObject().Path() + ": no PoolManager; no blocks can be spawned");
    _startPos = transform().position();

    if (canSpawn) {
        for (int k = 0; k < startBlocks; ++k) {
            // The stack is built from the bottom up, so the block kept last is the highest. With a
            // start height of 20 and 10 blocks they stand at 10, 11 and so on to 19, which leaves
            // 20 free for the next spawn.
            Engine::Vec3 place{_startPos.x, _startPos.y - float(startBlocks) + float(k), _startPos.z};
            if (EnemyBlock* block = SpawnEnemyBlock(place, Engine::Quat::Identity(), &transform())) {
                block->Setup(_maxPower);
                _lastEnemyBlock = block;
            }
        }
    }
    // Later purchases are added to the total read above, so listening begins only once that base
    // is known.
    SubscribePurchases();
}

void EnemySpawner::Update()
{
    const float dt = runtime().time().deltaTime;
    // The fraction of the push lost this frame. At 0.02 s and a slowDownSpeed of 10 it is 0.2, so
    // a push of 5 drops to 4. Without the upper limit a frame longer than 0.1 s would turn the
    // push downwards.
    const float t = std::clamp(dt * slowDownSpeed, 0.0f, 1.0f);
    // Done before the game check, so a push also fades while the game is off instead of waiting to
    // lift the column later.
    _pushForce = _pushForce + (Engine::Vec3{} - _pushForce) * t;
    if (!_isGameOn) return;

    Engine::Vec3 p = transform().position() + Engine::Vec3{0, -1, 0} * (moveSpeed * dt) + _pushForce * dt;
    if (canSpawn) {
        // The newest block's height above the spawner, measured in the world.
        const float above = GetMainPos().y - transform().position().y;
        // The distance `above` stays the same as the spawner moves, so p.y + above is where the
        // newest block would end up. With a start height of 10 the ceiling is 13; for p.y 9.5 and
        // above 4 the block would reach 13.5, so p.y becomes 9.
        const float ceiling = _startPos.y + MaxLiftAboveStart;
        if (p.y + above > ceiling) p.y = ceiling - above;
    }
    transform().SetPosition(p);

    if (!_lastEnemyBlock) {
        // A column without a start stack still gets its first block; tried once, so a pool
        // without a template reports its error only once.
        if (!_triedFirstBlock) {
            _triedFirstBlock = true;
            SpawnBlock();
        }
        return;
    }
    // With a start height of 10 the next block comes once the newest is below 8. At most one is
    // added per frame.
    if (GetMainPos().y + SpawnDepth < _startPos.y) SpawnBlock();
}

void EnemySpawner::OnGameAction(GameAction action)
{
    if (action == GameAction::StartGame) _isGameOn = true;
    else if (action == GameAction::LoseGame || action == GameAction::WinGame) _isGameOn = false;
}

void EnemySpawner::Push(float force)
{
    if (canPush) _pushForce = Engine::Vec3{0, 1, 0} * force;
}

void EnemySpawner::SpawnBlock()
{
    if (!canSpawn) return;
    Engine::Vec3 place{_startPos.x, _startPos.y, _startPos.z};
    if (EnemyBlock* block = SpawnEnemyBlock(place, Engine::Quat::Identity(), &transform())) {
        block->Setup(_maxPower);
        _lastEnemyBlock = block;
    }
}

EnemyBlock* EnemySpawner::SpawnEnemyBlock(Engine::Vec3 position, Engine::Quat rotation, Engine::Transform* parent)
{
    // Start may have found no pool manager, so each spawn looks again while there is none.
    if (!_poolManager) _poolManager = World::PoolManager::Instance;
    if (!_poolManager) return nullptr;
    Engine::GameObject* object = _poolManager->BlockPool().Spawn(position, rotation, parent);
    if (!object) return nullptr;
    auto* block = object->GetComponent<EnemyBlock>();
    if (!block) {
        Engine::Log::Error("EnemySpawner " + gameObject().Path() + ": the block template has no EnemyBlock");
        // Given back because the caller gets null and could not release the object itself.
        _poolManager->BlockPool().Despawn(object);
    }
    return block;
}

Engine::Vec3 EnemySpawner::GetMainPos() const
{
    if (!_lastEnemyBlock) return transform().position();
    // Through the spawner's transform, so a turned or scaled spawner measures the real place.
    return transform().TransformPoint(_lastEnemyBlock->transform().localPosition());
}

void EnemySpawner::SubscribePurchases()
{
    // A subscription number of 0 means none. The check keeps a repeated call from adding a second
    // handler, which would count each purchase twice.
    if (_purchaseSubscription || !_buttonsManager) return;
    _purchaseSubscription =
        _buttonsManager->OnNewButtonAdded.Add([this](World::GameButton* b) { OnNewButtonAdded(b); });
}

void EnemySpawner::UnsubscribePurchases()
{
    if (_purchaseSubscription && _buttonsManager) _buttonsManager->OnNewButtonAdded.Remove(_purchaseSubscription);
    _purchaseSubscription = 0;
}

void EnemySpawner::OnNewButtonAdded(World::GameButton* button)
{
    if (!button) return;
    // Added in 64 bits because two large ints could overflow. A power already at the int maximum
    // stays there, and a negative sum becomes 0.
    const std::int64_t sum = std::int64_t(_maxPower) + button->Value();
    _maxPower = int(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

} // namespace Korvend::EnemySystem
