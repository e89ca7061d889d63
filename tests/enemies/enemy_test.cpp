/*
 * Takes a single enemy cell through setup, hits, death and respawn in a headless scene that also
 * holds an enemy manager. Each test builds the cell, steps one frame so that its start runs, then
 * gives it a maximum through Setup and sends damage through its health. The outcome is read from
 * the cell's own components, the shared wallet, the message journal and the texts of the two
 * number spawners. Callbacks added to the class-wide enemy events stay in place until they are
 * removed or the fixture clears them.
 */
#include "enemy_fixture.h"

#include "engine/core/runtime.h"

#include <gmock/gmock.h>

namespace Korvend::EnemySystem::Testing {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;
using ::testing::IsEmpty;

// The manager exists before any cell, so a cell's first start already finds it.
class EnemyCellTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        manager = MakeManager();
    }

    // The health has to be set by now: MakeEnemy leaves it for the cell to find on its own object.
    Health& HealthOf(Enemy& enemy) { return *enemy.health; }

    EnemyManager* manager = nullptr;
};

TEST_F(EnemyCellTest, SetupGivesFullHealthAnOpenColliderAndAColourOfThePalette)
{
    Enemy* enemy = MakeEnemy();
    StepFrames(1);
    ASSERT_TRUE(enemy->health); // taken from its own object

    enemy->Setup(12);
    EXPECT_EQ(HealthOf(*enemy).CurrentHealth(), 12);
    EXPECT_TRUE(HealthOf(*enemy).IsAlive());
    EXPECT_TRUE(enemy->col->enabled());
    EXPECT_EQ(enemy->healthText->text, "12");
    // The pick from the palette is not fixed, so either colour passes, but sprite and mesh must
    // both show the one picked.
    EXPECT_THAT(enemy->MainColor(), AnyOf(Eq(Engine::Color{1, 0, 0, 1}), Eq(Engine::Color{0, 1, 0, 1})));
    EXPECT_EQ(enemy->sp->color, enemy->MainColor());
    EXPECT_EQ(enemy->meshRenderer->color, enemy->MainColor());

    // Same maximum again: no health message, yet the text is rewritten.
    enemy->healthText->text = "stale";
    // Drops what the first Setup wrote, so the empty journal speaks for the second call alone.
    journal.clear();
    enemy->Setup(12);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(enemy->healthText->text, "12");
}

TEST_F(EnemyCellTest, FirstStartRegistersWithTheManagerAndShowsTheHealth)
{
    Enemy* enemy = MakeEnemy();
    EXPECT_THAT(manager->AllEnemies(), IsEmpty()); // not before its first frame
    StepFrames(1);
    ASSERT_EQ(manager->AllEnemies().size(), 1u);
    EXPECT_EQ(manager->AllEnemies()[0].Get(), enemy);
    EXPECT_EQ(enemy->healthText->text, "100");

    // Switching the object off and on must not run the registration again; the frame gives a
    // second start the chance to show.
    enemy->gameObject().SetActive(false);
    enemy->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(manager->AllEnemies().size(), 1u); // once only

    runtime().Destroy(&enemy->gameObject());
    StepFrames(1);
    EXPECT_THAT(manager->AllEnemies(), IsEmpty());
}

TEST_F(EnemyCellTest, HitShowsTheNewHealthAndTheDamageTaken)
{
    Enemy* enemy = MakeEnemy();
    StepFrames(1);
    enemy->Setup(10);
    std::vector<Enemy*> hit;
    Enemy::OnAnyEnemyGotHit.Add([&](Enemy* e) { hit.push_back(e); });

    // 10 - 4 leaves 6 for the health text, while the number spawner shows the 4 taken. A hit that
    // does not kill pays nothing.
    Hit(HealthOf(*enemy), 4);
    EXPECT_EQ(enemy->healthText->text, "6");
    EXPECT_THAT(hit, ElementsAre(enemy));
    EXPECT_THAT(Shown(*enemy->damageNumber), ElementsAre("4"));
    EXPECT_EQ(wallet->CurrentAmount(), 0);

    // The body shrinks briefly and comes back to its authored size.
    StepFrames(2);
    EXPECT_LT(enemy->body->transform().localScale().x, 0.9f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(enemy->body->transform().localScale().x, 0.9f);
}

TEST_F(EnemyCellTest, RewardIsAThirdOfTheMaximumAndAtLeastOne)
{
    Enemy* enemy = MakeEnemy();
    StepFrames(1);
    // Whole-number division drops the rest: 5 / 3 gives 1 and 8 / 3 gives 2. For a maximum of 1 it
    // gives 0, which is raised to 1.
    for (auto [max, reward] : {std::pair{1, 1}, {5, 1}, {6, 2}, {8, 2}, {9, 3}, {30, 10}}) {
        enemy->Setup(max);
        EXPECT_EQ(enemy->GetReward(), reward) << max;
    }
}

TEST_F(EnemyCellTest, KillingHitPaysOnceClosesTheColliderAndShrinksAway)
{
    Enemy* enemy = MakeEnemy({2, 3, 0});
    StepFrames(1);
    enemy->Setup(9);
    std::vector<std::string> order;
    Enemy::OnAnyEnemyDie.Add([&](Enemy* e) {
        EXPECT_FALSE(e->col->enabled()); // closed before anyone hears of the death
        // The reward of 9 / 3 is already in the wallet when listeners hear of the death.
        EXPECT_EQ(wallet->CurrentAmount(), 3);
        order.push_back("die");
    });
    Enemy::OnAnyEnemyGotHit.Add([&](Enemy*) { order.push_back("hit"); });

    // Only the 9 that were left count as damage, out of the 20 asked for.
    DamageResult result = Hit(HealthOf(*enemy), 20);
    EXPECT_EQ(result.ActualDamage, 9);
    EXPECT_TRUE(result.IsDead);
    // The death comes first because a health announces dying before it announces the damage.
    EXPECT_THAT(order, ElementsAre("die", "hit"));
    EXPECT_EQ(enemy->healthText->text, "0");
    EXPECT_THAT(Shown(*enemy->damageNumber), ElementsAre("9"));

    // The manager's share: a burst in the enemy's colour where it stood, and the reward shown.
    auto bursts = runtime().FindObjectsOfType<Engine::ParticleSystem>();
    // The effect template has a particle system too, but sits under an inactive parent and is not
    // found.
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->startColor, enemy->MainColor());
    EXPECT_EQ(bursts[0]->transform().position(), (Engine::Vec3{2, 3, 0}));
    EXPECT_THAT(Shown(*manager->enemyDieNumber), ElementsAre("3"));

    // A dead enemy still answers that it is dead, but it neither pays nor calls back again.
    EXPECT_TRUE(Hit(HealthOf(*enemy), 5).IsDead);
    EXPECT_EQ(wallet->CurrentAmount(), 3);
    EXPECT_THAT(order, ElementsAre("die", "hit"));

    StepSeconds(0.2f);
    EXPECT_FALSE(enemy->gameObject().activeSelf());
}

TEST_F(EnemyCellTest, LastKillOfAHiddenBlockShowsNoDamageNumber)
{
    Engine::GameObject* block = Create("Block");
    Enemy* enemy = MakeEnemy();
    // Only the enemy hangs below the block. Its number spawner stays outside, so hiding the block
    // alone would not keep a number from showing.
    enemy->transform().SetParent(&block->transform());
    StepFrames(1);
    enemy->Setup(5);
    // Hides the block in the middle of the killing hit, after the payment and before the damage
    // number would appear.
    int listening = Enemy::OnAnyEnemyDie.Add([&](Enemy*) { block->SetActive(false); });

    Hit(HealthOf(*enemy), 5);
    Enemy::OnAnyEnemyDie.Remove(listening);
    EXPECT_EQ(wallet->CurrentAmount(), 1);
    EXPECT_THAT(Shown(*enemy->damageNumber), IsEmpty());
    EXPECT_THAT(Shown(*manager->enemyDieNumber), ElementsAre("1"));
}

TEST_F(EnemyCellTest, RespawnDuringTheShrinkKeepsTheEnemyAlive)
{
    Enemy* enemy = MakeEnemy();
    StepFrames(1);
    enemy->Setup(6);
    HealthOf(*enemy).SetIsAlive(false); // dies still holding 6, so the respawn changes no value
    StepFrames(2);                      // part way through the shrink

    enemy->Setup(6);
    // Longer than the whole shrink, so one still running would have hidden the enemy by now.
    StepSeconds(0.3f);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
    EXPECT_TRUE(enemy->col->enabled());
    EXPECT_FLOAT_EQ(enemy->body->transform().localScale().x, 0.9f);
    EXPECT_EQ(HealthOf(*enemy).CurrentHealth(), 6);
}

TEST_F(EnemyCellTest, WithoutAnAuthoredWalletTheMoneyWalletIsPaid)
{
    Engine::GameObject* holder = Create("Wallets");
    holder->SetActive(false);
    auto* wallets = holder->AddComponent<Loomwork::Modules::WalletSystem::WalletsManager>();
    wallets->money = std::make_shared<Loomwork::Modules::WalletSystem::Wallet>();
    // The holder stays inactive, so the instance is set by hand and not by waking the component.
    Loomwork::Modules::WalletSystem::WalletsManager::Instance = wallets;
    // Has to come before MakeEnemy, which hands this pointer to the cell.
    wallet = nullptr;
    Enemy* enemy = MakeEnemy();
    StepFrames(1);
    enemy->Setup(30);
    Hit(HealthOf(*enemy), 30);
    EXPECT_EQ(wallets->Money()->CurrentAmount(), 10);
}

TEST_F(EnemyCellTest, AnEmptyPaletteKeepsTheColourAndSaysSo)
{
    Enemy* enemy = MakeEnemy({}, {});
    StepFrames(1);
    enemy->Setup(3);
    // With nothing to pick from, sprite and main colour must still agree, and the setup goes on to
    // give the health.
    EXPECT_EQ(enemy->sp->color, enemy->MainColor());
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "no colors"));
    EXPECT_EQ(HealthOf(*enemy).CurrentHealth(), 3);
}

} // namespace
} // namespace Korvend::EnemySystem::Testing
