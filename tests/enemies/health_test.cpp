/*
 * Checks the health component without an enemy around it: how starting values are limited, how
 * hits, direct sets and a new maximum move the value, and in which order callbacks and messages go
 * out. MakeHealth puts one message recorder on the object and one on a child, both writing to the
 * same journal. The tests compare that journal as a whole, so steps that only prepare a state are
 * followed by a clear where they would leave entries.
 */
#include "enemy_fixture.h"

#include <gmock/gmock.h>

namespace Korvend::EnemySystem::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HealthTest : public EnemyTest {};

TEST_F(HealthTest, CreationLimitsInitialHealthToTheMaximumAndFloorsItAtZero)
{
    struct Case {
        int max, init, current;
        bool alive;
    };
    // An initial 50 over a maximum of 10 starts at 10, and -5 starts at 0. Whatever starts at 0 is
    // dead from the beginning.
    for (Case c : {Case{100, 100, 100, true}, Case{10, 50, 10, true}, Case{10, 3, 3, true}, Case{10, 0, 0, false},
                   Case{10, -5, 0, false}}) {
        Health* health = MakeHealth(c.max, c.init);
        EXPECT_EQ(health->CurrentHealth(), c.current) << c.max << "/" << c.init;
        EXPECT_EQ(health->IsAlive(), c.alive) << c.max << "/" << c.init;
    }
    // The journal gathers the messages of all five healths, so one check covers every case.
    EXPECT_THAT(journal, IsEmpty()); // creation announces nothing
}

TEST_F(HealthTest, SettingCurrentHealthLimitsAnnouncesToCallbackAndSubtreeAndDiesAtZero)
{
    Health* health = MakeHealth(10, 10);
    std::vector<int> changes;
    int deaths = 0;
    health->OnHealthChanged.Add([&](int v) { changes.push_back(v); });
    health->OnDie.Add([&] { ++deaths; });

    health->SetCurrentHealth(10); // the value it holds
    health->SetCurrentHealth(50); // limited to the maximum it already holds
    EXPECT_THAT(journal, IsEmpty());

    health->SetCurrentHealth(4);
    EXPECT_EQ(health->CurrentHealth(), 4);
    EXPECT_TRUE(health->IsAlive());
    health->SetCurrentHealth(-3);
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_FALSE(health->IsAlive());
    health->SetCurrentHealth(-7); // still 0: no second death
    // Five sets make two changes: 10 and 50 both leave the full 10, 4 and -3 move it to 4 and 0,
    // and -7 leaves it at 0.
    EXPECT_THAT(changes, ElementsAre(4, 0));
    EXPECT_EQ(deaths, 1);
    // The object hears each message before its child, and the new value goes out before the death.
    EXPECT_THAT(journal, ElementsAre("OnHealthChanged:4", "child OnHealthChanged:4", "OnHealthChanged:0",
                                     "child OnHealthChanged:0", "OnDie", "child OnDie"));
}

TEST_F(HealthTest, DamageTakesAtMostWhatIsLeftAndNeverHeals)
{
    struct Case {
        int hit, actual, after;
        bool dead;
    };
    for (Case c : {Case{3, 3, 4, false}, Case{7, 7, 0, true}, Case{20, 7, 0, true}, Case{0, 0, 7, false},
                   Case{-5, 0, 7, false}}) {
        // Each case gets a new health at 7 of 10, so a hit of 20 can take 7 and a hit of -5 takes
        // 0.
        Health* health = MakeHealth(10, 7);
        int deaths = 0, damages = 0;
        health->OnDie.Add([&] { ++deaths; });
        health->OnDamage.Add([&](const DamageResult& r) {
            ++damages;
            EXPECT_EQ(r.ActualDamage, c.actual);
        });
        Engine::Transform* source = &Create("Projectile")->transform();
        DamageResult result = health->Damage(DamageData(c.hit, source));
        SCOPED_TRACE(c.hit);
        // The result keeps the request as it was made, even where less was taken.
        EXPECT_EQ(result.DamageData.DamageAmount, c.hit);
        EXPECT_EQ(result.DamageData.DamageSource, source);
        EXPECT_EQ(result.ActualDamage, c.actual);
        EXPECT_EQ(result.IsDead, c.dead);
        EXPECT_EQ(health->CurrentHealth(), c.after);
        EXPECT_EQ(deaths, c.dead ? 1 : 0);
        EXPECT_EQ(damages, 1); // a hit of nothing is still a hit
    }
}

TEST_F(HealthTest, KillingHitAnnouncesHealthThenDeathThenDamage)
{
    Health* health = MakeHealth(10, 5);
    std::vector<std::string> callbacks;
    health->OnHealthChanged.Add([&](int v) { callbacks.push_back("changed " + std::to_string(v)); });
    health->OnDie.Add([&] { callbacks.push_back("die"); });
    // The damage is announced last, so its result can already tell that the hit killed.
    health->OnDamage.Add([&](const DamageResult& r) { callbacks.push_back(r.IsDead ? "damage dead" : "damage"); });

    Hit(*health, 9);
    EXPECT_THAT(callbacks, ElementsAre("changed 0", "die", "damage dead"));
    EXPECT_THAT(journal, ElementsAre("OnHealthChanged:0", "child OnHealthChanged:0", "OnDie", "child OnDie",
                                     "OnDamage:5", "child OnDamage:5"));
}

TEST_F(HealthTest, DeadAndInvincibleHealthsIgnoreHitsSilently)
{
    // An initial health of 0 makes it dead at creation, with no death announced.
    Health* dead = MakeHealth(10, 0);
    DamageResult r = Hit(*dead, 4);
    EXPECT_TRUE(r.IsDead);
    EXPECT_EQ(r.ActualDamage, 0);

    Health* shielded = MakeHealth(10, 10);
    shielded->SetIsInvincible(true);
    r = Hit(*shielded, 4);
    EXPECT_FALSE(r.IsDead);
    EXPECT_EQ(r.ActualDamage, 0);
    EXPECT_EQ(shielded->CurrentHealth(), 10);
    // Both healths write to this journal, so neither hit sent a message.
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(HealthTest, ClearingAliveDiesWithoutTouchingHealth)
{
    Health* health = MakeHealth(10, 6);
    health->SetIsAlive(true);
    EXPECT_THAT(journal, IsEmpty());
    health->SetIsAlive(false);
    // The second clearing finds it dead already, so there is one death message and not two.
    health->SetIsAlive(false);
    EXPECT_EQ(health->CurrentHealth(), 6);
    EXPECT_THAT(journal, ElementsAre("OnDie", "child OnDie"));
    // Being alive is a state of its own: with 6 health left, a hit is still answered as dead.
    EXPECT_TRUE(Hit(*health, 1).IsDead);
}

TEST_F(HealthTest, SetMaxHealthRevivesAtFullHealth)
{
    Health* health = MakeHealth(10, 10);
    Hit(*health, 10);
    journal.clear();

    health->SetMaxHealth(30);
    EXPECT_EQ(health->MaxHealth(), 30);
    EXPECT_EQ(health->CurrentHealth(), 30);
    EXPECT_TRUE(health->IsAlive());
    // Coming back to life has no message of its own; listeners learn of it from the new value
    // alone.
    EXPECT_THAT(journal, ElementsAre("OnHealthChanged:30", "child OnHealthChanged:30"));

    journal.clear();
    health->SetMaxHealth(30); // the same value: nothing to announce
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(HealthTest, MaximumBelowOneIsRaisedSoTheHealthCanStillBeKilled)
{
    Health* health = MakeHealth(10, 10);
    // A maximum of 0 would also mean a health of 0, which is dead with no hit to kill it. Raised
    // to 1, it takes one hit of 1.
    health->SetMaxHealth(0);
    EXPECT_EQ(health->MaxHealth(), 1);
    EXPECT_EQ(health->CurrentHealth(), 1);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "raised to 1"));
    EXPECT_TRUE(Hit(*health, 1).IsDead);
}

TEST_F(HealthTest, RatioIsCurrentOverMaximumAndZeroWithoutAMaximum)
{
    Health* health = MakeHealth(8, 2);
    EXPECT_FLOAT_EQ(health->GetRatio(), 0.25f);
    // Written to the field because SetMaxHealth would raise it to 1. With 2 health left, dividing
    // by this 0 would give no finite ratio.
    health->maxHealth = 0;
    EXPECT_FLOAT_EQ(health->GetRatio(), 0.0f);
}

} // namespace
} // namespace Korvend::EnemySystem::Testing
