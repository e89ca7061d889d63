// The gameplay health: every announcement of a hit, a death, a heal and a revival, in the order
// the callbacks and the listeners below the health hear them.

#include "gameplay/health.h"

#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace Loomwork::Gameplay {
namespace {

using Calls = std::vector<std::string>;

// Writes what it hears into a shared list, under its own name.
class ListeningPart : public Engine::Component, public IHealthListener {
    KORVEND_COMPONENT(ListeningPart)
public:
    // Shared with the fixture and not owned. It must be set before the health announces anything,
    // since Hear uses it unchecked.
    Calls* calls = nullptr;
    // Tells several listeners apart when they write into one list.
    std::string label = "listener";

    void OnDamage(DamageData data) override { Hear("OnDamage " + std::to_string(data.DamageAmount())); }
    void OnDie(DamageData data) override { Hear("OnDie " + std::to_string(data.DamageAmount())); }
    void OnRevive() override { Hear("OnRevive"); }
    void OnHeal(int healAmount) override { Hear("OnHeal " + std::to_string(healAmount)); }

private:
    void Hear(const std::string& what) { calls->push_back(label + " " + what); }
};

class HealthTest : public Testing::FrameworkTest {
protected:
    // "Hero" with a health and a listener on a child, built inactive so the health is created
    // with both in place and the given start values.
    Health* MakeHero(int initHealth, int maxHealth)
    {
        Engine::GameObject* hero = Create("Hero");
        hero->SetActive(false);
        auto* health = hero->AddComponent<Health>();
        health->initHealth = initHealth;
        health->maxHealth = maxHealth;
        auto* ears = Create("Ears", hero)->AddComponent<ListeningPart>();
        // Set while the hero is still inactive, so the listener can already record during
        // creation.
        ears->calls = &calls;
        hero->SetActive(true);
        // The callbacks are added after activation, so their lines in the list stem only from what
        // a test does to the finished health.
        Record(*health);
        return health;
    }

    static std::string Amount(const DamageData& d) { return std::to_string(d.DamageAmount()); }

    void Record(Health& health)
    {
        health.OnHealthChanged.Add([this](int v) { calls.push_back("health " + std::to_string(v)); });
        health.OnIsAliveChanged.Add([this](bool b) { calls.push_back(b ? "alive true" : "alive false"); });
        health.OnDamage.Add([this](DamageData d) { calls.push_back("callback OnDamage " + Amount(d)); });
        health.OnDie.Add([this](DamageData d) { calls.push_back("callback OnDie " + Amount(d)); });
        health.OnHeal.Add([this](int a) { calls.push_back("callback OnHeal " + std::to_string(a)); });
        health.OnRevive.Add([this] { calls.push_back("callback OnRevive"); });
    }

    Calls calls;
};

TEST_F(HealthTest, CreationStartsAtInitHealthAliveAndAnnouncesNothing)
{
    // Above its maximum too: the start is not limited.
    Health* health = MakeHero(150, 100);
    // MakeHero passes 150 as initHealth and 100 as maxHealth; the maximum limits heals, not the
    // start.
    EXPECT_EQ(health->CurrentHealth(), 150);
    EXPECT_EQ(health->MaxHealth(), 100);
    EXPECT_TRUE(health->IsAlive());
    EXPECT_TRUE(calls.empty());
}

// One Damage or Heal call on a fresh hero, with its return value, the state it leaves and the full
// list of announcements.
struct HitOrHeal {
    const char* name;
    int start, max;
    bool heal; // else a hit
    int amount;
    // What the call returns. A hit that kills gives false even though it took the health, so true
    // means taken and survived.
    bool result;
    int health;
    bool alive;
    // Compared whole and in order, so an extra announcement fails the case as much as a missing
    // one.
    Calls calls;
};

// Lets GoogleTest show a failing case by its name.
void PrintTo(const HitOrHeal& c, std::ostream* os) { *os << c.name; }

class HealthChangeTest : public HealthTest, public ::testing::WithParamInterface<HitOrHeal> {};

TEST_P(HealthChangeTest, AnnouncesInOrder)
{
    const HitOrHeal& c = GetParam();
    Health* health = MakeHero(c.start, c.max);
    // The same amount goes to either call, and its sign is kept: a negative hit raises the health
    // and a negative heal lowers it.
    bool result = c.heal ? health->Heal(c.amount) : health->Damage(DamageData(c.amount));
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(health->CurrentHealth(), c.health);
    EXPECT_EQ(health->IsAlive(), c.alive);
    EXPECT_EQ(calls, c.calls);
}

// A case to a pair of lines, its columns in the order of the struct.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthChangeTest,
    ::testing::Values(
        HitOrHeal{"HitTaken", 100, 100, false, 20, true, 80, true,
                  {"health 80", "callback OnDamage 20", "listener OnDamage 20"}},
        HitOrHeal{"DeadlyHitDiesListenersFirstWithoutOnDamage", 80, 100, false, 150, false, 0, false,
                  {"health 0", "alive false", "listener OnDie 150", "callback OnDie 150"}},
        HitOrHeal{"HitOfExactlyTheHealthDies", 30, 100, false, 30, false, 0, false,
                  {"health 0", "alive false", "listener OnDie 30", "callback OnDie 30"}},
        HitOrHeal{"HitOfZeroChangesNothingButIsTaken", 100, 100, false, 0, true, 100, true,
                  {"callback OnDamage 0", "listener OnDamage 0"}},
        HitOrHeal{"NegativeHitRaisesPastTheMaximum", 100, 100, false, -50, true, 150, true,
                  {"health 150", "callback OnDamage -50", "listener OnDamage -50"}},
        HitOrHeal{"HugeNegativeHitSaturates", INT_MAX - 1, 100, false, -10, true, INT_MAX, true,
                  {"health " + std::to_string(INT_MAX), "callback OnDamage -10", "listener OnDamage -10"}},
        HitOrHeal{"HealIsLimitedButReportsTheAmountAsked", 95, 100, true, 10, true, 100, true,
                  {"health 100", "listener OnHeal 10", "callback OnHeal 10"}},
        HitOrHeal{"HealAboveTheMaximumBringsItDownToIt", 150, 100, true, 10, true, 100, true,
                  {"health 100", "listener OnHeal 10", "callback OnHeal 10"}},
        HitOrHeal{"NegativeHealToZeroTurnsDeadWithoutDying", 95, 100, true, -200, true, 0, false,
                  {"health 0", "alive false", "listener OnHeal -200", "callback OnHeal -200"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });
// clang-format on

TEST_F(HealthTest, ADeadHealthRefusesHitsAndHealsUntilRevived)
{
    Health* health = MakeHero(100, 100);
    // The killing hit returns false, just as the refused ones below do, so the return value alone
    // does not tell a death from a refusal.
    ASSERT_FALSE(health->Damage(DamageData(100)));
    // Removes the announcements of the death, so that the list can show the refusals to be silent.
    calls.clear();

    EXPECT_FALSE(health->Damage(DamageData(10)));
    // On a living health a negative hit adds health; here it must not bring a dead one back.
    EXPECT_FALSE(health->Damage(DamageData(-10)));
    EXPECT_FALSE(health->Heal(10));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(health->CurrentHealth(), 0);

    // Both changes are announced before the revival itself.
    health->Revive();
    EXPECT_EQ(calls, (Calls{"health 100", "alive true", "listener OnRevive", "callback OnRevive"}));
    EXPECT_TRUE(health->IsAlive());
    // Being hit again is the proof that the revival lifted the refusal and did not just refill the
    // number.
    EXPECT_TRUE(health->Damage(DamageData(1)));
}

TEST_F(HealthTest, ReviveOfALivingHealthAnnouncesOnlyWhatChanged)
{
    Health* health = MakeHero(40, 100);
    health->Revive();
    // The health goes from 40 to its maximum and is announced, but it was alive all along, so no
    // "alive true" appears. The revival itself is still told to both sides.
    EXPECT_EQ(calls, (Calls{"health 100", "listener OnRevive", "callback OnRevive"}));
}

TEST_F(HealthTest, TheMaximumMovesWithoutTouchingTheHealthAndTheRatioFollows)
{
    Health* health = MakeHero(100, 100);
    health->Damage(DamageData(50));
    EXPECT_FLOAT_EQ(health->GetHealthRatio(), 0.5f);
    calls.clear();

    health->SetMaxHealth(health->MaxHealth() + 20);
    EXPECT_EQ(health->MaxHealth(), 120);
    EXPECT_EQ(health->CurrentHealth(), 50);
    EXPECT_TRUE(calls.empty());
    // The health stays at 50 while the maximum goes from 100 to 120, so the ratio drops from 0.5
    // to about 0.417.
    EXPECT_FLOAT_EQ(health->GetHealthRatio(), 50.0f / 120.0f);

    health->SetMaxHealth(25);
    EXPECT_EQ(health->CurrentHealth(), 50);
    // 50 / 25: lowering the maximum does not cut the health, and the ratio is not limited to 1.
    EXPECT_FLOAT_EQ(health->GetHealthRatio(), 2.0f);
    health->SetMaxHealth(0);
    // A maximum of zero gives a ratio of 0 instead of a division by zero.
    EXPECT_EQ(health->GetHealthRatio(), 0.0f);
}

TEST_F(HealthTest, ListenersAreTheActiveOnesFoundAtCreationInTreeOrder)
{
    Engine::GameObject* hero = Create("Hero");
    hero->SetActive(false);
    auto* health = hero->AddComponent<Health>();
    // Adds a labelled listener to an object and hands it the shared list at once.
    auto listen = [&](Engine::GameObject* o, const char* label) {
        auto* l = o->AddComponent<ListeningPart>();
        l->calls = &calls;
        l->label = label;
        return l;
    };
    listen(hero, "self");
    Engine::GameObject* arm = Create("Arm", hero);
    // The hand gets its listener before the arm does, yet the arm must be heard first: the order
    // is parent before child in the tree, not the order of adding.
    listen(Create("Hand", arm), "hand");
    listen(arm, "arm");
    Engine::GameObject* spare = Create("Spare", hero);
    listen(spare, "inactive");
    // Inactive when the hero is created, so it is not collected, and activating it further down
    // does not add it later.
    spare->SetActive(false);
    Engine::GameObject* doomed = Create("Doomed", hero);
    listen(doomed, "destroyed");
    // Creates the health, which collects its listeners at this point and not again.
    hero->SetActive(true);

    listen(hero, "late"); // after creation
    spare->SetActive(true);
    // This listener was collected at creation. The frame stepped next lets the destruction take
    // effect, and the hit must then pass it by without touching the dead component.
    runtime().Destroy(doomed);
    StepFrames(1);

    health->Damage(DamageData(1));
    // The late, the once inactive and the destroyed listener are all absent, and the rest keep
    // their tree order.
    EXPECT_EQ(calls, (Calls{"self OnDamage 1", "arm OnDamage 1", "hand OnDamage 1"}));
}

TEST(DamageDataTest, TheShortFormsHaveNoPointAndNoSourceAndAGoneSourceReadsEmpty)
{
    // A plain runtime is enough here, since the data needs only an object whose transform can
    // serve as the source.
    Engine::Runtime runtime;
    Engine::GameObject* gun = runtime.CreateObject("Gun");

    DamageData full(7, &gun->transform(), Engine::Vec3{1, 2, 3});
    DamageData sourced(8, &gun->transform());
    DamageData bare(9);
    EXPECT_EQ(full.DamageAmount(), 7);
    EXPECT_EQ(full.Source(), &gun->transform());
    EXPECT_EQ(full.DamagePoint().z, 3.0f);
    EXPECT_EQ(sourced.Source(), &gun->transform());
    // The forms without a point give the origin, not an undefined position.
    EXPECT_EQ(sourced.DamagePoint().x, 0.0f);
    EXPECT_EQ(sourced.DamagePoint().y, 0.0f);
    EXPECT_EQ(sourced.DamagePoint().z, 0.0f);
    EXPECT_EQ(bare.Source(), nullptr);
    EXPECT_EQ(bare.DamagePoint().y, 0.0f);

    runtime.Destroy(gun);
    runtime.StepFrames(1);
    // The data outlives the gun, so Source must notice that the object is gone and give null in
    // place of a dangling pointer.
    EXPECT_EQ(full.Source(), nullptr);
    // The amount does not depend on the source and stays readable.
    EXPECT_EQ(full.DamageAmount(), 7);
}

} // namespace
} // namespace Loomwork::Gameplay
