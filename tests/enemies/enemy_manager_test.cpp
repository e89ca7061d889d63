#include "enemy_fixture.h"

#include "engine/core/runtime.h"

#include <gmock/gmock.h>

namespace Korvend::EnemySystem::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EnemyManagerTest : public EnemyTest {};

TEST_F(EnemyManagerTest, RegistryAppendsAndRemovesOnlyWhatItHolds)
{
    EnemyManager* manager = MakeManager();
    EXPECT_EQ(EnemyManager::Instance, manager);
    Enemy* first = MakeEnemy();
    Enemy* second = MakeEnemy();
    StepFrames(1);
    ASSERT_THAT(manager->AllEnemies(), ElementsAre(first, second));

    manager->UnRegisterEnemy(*first);
    manager->UnRegisterEnemy(*first); // no longer listed: nothing happens
    EXPECT_THAT(manager->AllEnemies(), ElementsAre(second));
}

TEST_F(EnemyManagerTest, DisabledManagerPlaysNoDeathEffectAndEffectsReturnThemselves)
{
    EnemyManager* manager = MakeManager();
    Enemy* enemy = MakeEnemy();
    StepFrames(1);

    manager->SetEnabled(false);
    enemy->Setup(3);
    Hit(*enemy->health, 3);
    EXPECT_THAT(runtime().FindObjectsOfType<Engine::ParticleSystem>(), IsEmpty());
    EXPECT_EQ(wallet->CurrentAmount(), 1); // the enemy still pays

    // Each death effect goes back to its pool by itself once its particles are gone.
    manager->SetEnabled(true);
    float lifetime = manager->enemyDiePool.prefab->GetComponent<Engine::ParticleSystem>()->lifetime;
    for (int round = 0; round < 3; ++round) {
        enemy->gameObject().SetActive(true); // as its block does: a dead enemy hides itself
        enemy->Setup(3);
        Hit(*enemy->health, 3);
        EXPECT_EQ(manager->enemyDiePool.Counts().inUse, 1u);
        StepSeconds(lifetime + 0.05f);
        EXPECT_EQ(manager->enemyDiePool.Counts().inUse, 0u);
    }
    EXPECT_EQ(manager->enemyDiePool.Counts().spawned, 3u);
    EXPECT_EQ(manager->enemyDiePool.Counts().created, 1u);
}

} // namespace
} // namespace Korvend::EnemySystem::Testing
