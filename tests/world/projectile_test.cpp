/*
 * Fires pooled projectiles through gates, enemies and a shredder in a stepped physics world and
 * checks damage, size, marks and what returns to the pools. Shots are spawned from the projectile
 * pool and launched with Shoot; a contact then changes the shot, damages an enemy, or sends the
 * shot back and usually spawns a burst from a second pool. A returned object is hidden and used
 * again, so tests can still read a shot after its flight, and state left from an earlier flight
 * must be reset by the next one. Gate arithmetic and label animation are also tested by calling
 * the gate directly.
 */
#include "world_fixture.h"

#include "enemies/health.h"
#include "engine/content/templates.h"
#include "engine/core/layers.h"
#include "engine/effects/floating_text.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "world/pool_manager.h"
#include "world/projectile.h"
#include "world/projectile_multiplicator.h"
#include "world/projectile_shredder.h"

#include <climits>

namespace Korvend::World::Testing {
namespace {

using Engine::GameObject;
using Engine::Vec3;
using Type = ProjectileMultiplicator::MultiplicatorType;

// Shots fly straight up the x = 0 line at 10 units per second; gates, enemies and the shredder
// stand across it.
class ProjectileTest : public WorldTest {
protected:
    static constexpr Engine::Color Red{1, 0, 0, 1};
    PoolManager* pools = nullptr;

    void SetUp() override
    {
        WorldTest::SetUp();
        pools = MakePools(MakeProjectileTemplate(), MakeBurstTemplate());
    }

    GameObject* MakeProjectileTemplate()
    {
        GameObject* root = Create("Projectile", &Holder());
        root->SetTag(Projectile::Tag);
        auto* collider = root->AddComponent<Engine::CircleCollider2D>();
        collider->radius = 0.1f;
        collider->isTrigger = true;
        auto* projectile = root->AddComponent<Projectile>();
        projectile->rb = root->AddComponent<Engine::Rigidbody2D>();
        projectile->trailRenderer = root->AddComponent<Engine::TrailRenderer>();
        // The sprite sits on a child because two scales are in play: Shoot sizes the sprite, while
        // a gate scales the root.
        projectile->sp = Create("Shot", root)->AddComponent<Engine::SpriteRenderer>();
        return root;
    }
    GameObject* MakeBurstTemplate()
    {
        GameObject* root = Create("Burst", &Holder());
        auto* particles = root->AddComponent<Engine::ParticleSystem>();
        // Without this a burst could play merely by being enabled; here it runs only when started
        // on purpose. The 0.5 second lifetime decides how long a burst stays out of its pool.
        particles->playOnEnable = false;
        particles->lifetime = 0.5f;
        return root;
    }

    // Shoots upwards at speed 10. `index` selects the sprite size, and `multiplicated` launches
    // the shot already marked, as if it had passed a gate. The returned pointer stays usable after
    // the flight, because the pool keeps the object.
    Projectile* Fire(int damage, int index = 0, Vec3 from = {0, 0, 0}, bool multiplicated = false)
    {
        GameObject* copy = pools->ProjectilePool().Spawn(from, Engine::Quat::Identity());
        auto* projectile = copy->GetComponent<Projectile>();
        projectile->Shoot(Red, from, {0, 1, 0}, 10, damage, index, multiplicated);
        return projectile;
    }

    // A trigger strip across the line at height y, tagged, its owner component on the parent.
    GameObject* Strip(const char* name, float y, const char* tag)
    {
        GameObject* owner = Create(name);
        owner->transform().SetPosition({0, y, 0});
        GameObject* shape = Create("Shape", owner);
        shape->SetTag(tag);
        auto* box = shape->AddComponent<Engine::BoxCollider2D>();
        // At speed 10 and 60 frames per second a shot moves about 0.17 per frame, less than the
        // strip's height of 0.3, so it cannot jump across between two steps.
        box->size = {4, 0.3f};
        box->isTrigger = true;
        return owner;
    }
    // The tag and the collider are on the child and Health is on the parent, so a contact has to
    // look upwards to find what it damages. The parent stays inactive until the health values are
    // set.
    EnemySystem::Health* Enemy(float y, int health = 100)
    {
        GameObject* owner = Strip("Enemy", y, "Enemy");
        owner->SetActive(false);
        auto* h = owner->AddComponent<EnemySystem::Health>();
        h->maxHealth = h->initHealth = health;
        owner->SetActive(true);
        return h;
    }
    // Woken only after type, amount and label are set, so that the label can show them from the
    // start, such as "x3" for a multiplication by 3.
    ProjectileMultiplicator* Gate(float y, Type type, int amount)
    {
        GameObject* owner = Strip("Gate", y, ProjectileMultiplicator::Tag);
        owner->SetActive(false);
        auto* gate = owner->AddComponent<ProjectileMultiplicator>();
        gate->type = type;
        gate->amount = amount;
        gate->text = Create("Label", owner)->AddComponent<Engine::WorldText>();
        owner->SetActive(true);
        return gate;
    }

    // Flies until the projectile has burst or went back to its pool.
    void FlyOut(Projectile* p, float maxSeconds = 2)
    {
        // The time limit ends the loop for a shot that never meets anything; 2 seconds are 20
        // units of flight.
        for (float t = 0; t < maxSeconds && p->gameObject().activeInHierarchy(); t += 1 / 60.0f) StepFrames(1);
    }
};

TEST_F(ProjectileTest, ShotSetsSizeColourDamageAndVelocityAndClearsTheOldTrail)
{
    // The three sizes follow 0.3 + 0.05 * index: index 2 gives 0.4 and index 6 gives 0.6.
    for (auto [index, size] : {std::pair{0, 0.3f}, {2, 0.4f}, {6, 0.6f}}) {
        Projectile* p = Fire(7, index, {0, -50, 0});
        // Leaves a foreign colour and a few trail points behind, so the second Shoot has something
        // to replace. Points kept across the jump to (1, -40) would draw a streak between the two
        // places.
        p->trailRenderer->startColor = {0, 0, 1, 1};
        StepFrames(3);
        ASSERT_GT(p->trailRenderer->pointCount(), 0u);
        p->Shoot(Red, {1, -40, 0}, {1, 0, 0}, 5, 9, index, false);
        EXPECT_EQ(p->trailRenderer->pointCount(), 0u);
        EXPECT_NEAR(p->sp->transform().localScale().x, size, 1e-5f) << index;
        EXPECT_NEAR(p->sp->transform().localScale().z, size, 1e-5f);
        EXPECT_EQ(p->sp->color, Red);
        EXPECT_EQ(p->trailRenderer->startColor, Red);
        EXPECT_EQ(p->trailRenderer->endColor, Red.WithAlpha(0));
        EXPECT_EQ(p->DamageAmount(), 9);
        EXPECT_FALSE(p->IsMultiplicated());
        EXPECT_EQ(p->rb->velocity, (Engine::Vec2{5, 0}));
        StepSeconds(1);
        // One second at speed 5 from x = 1 ends near 6; the tolerance leaves room for a step more
        // or less.
        EXPECT_NEAR(p->transform().position().x, 6, 0.2f);
        EXPECT_NEAR(p->transform().position().y, -40, 1e-4f);
        p->gameObject().SetActive(false);
    }
}

TEST_F(ProjectileTest, AGateChangesDamageAndSizeOnceAndTheEnemyTakesTheResult)
{
    struct Case {
        Type type;
        int amount;
        int damage;
        int dealt;
        float scale;
    };
    // Damage 3 becomes 3 + 2 = 5, 3 * 2 = 6, 3 - 5 = -2 raised to 1, and 3 - 1 = 2. The size
    // depends on the type alone: 1.25 for the two that add, 0.75 for Remove, whatever the amount.
    const Case cases[] = {{Type::Add, 2, 3, 5, 1.25f},
                          {Type::Multiplication, 2, 3, 6, 1.25f},
                          {Type::Remove, 5, 3, 1, 0.75f},
                          {Type::Remove, 1, 3, 2, 0.75f}};
    float x = 0;
    for (const Case& c : cases) {
        Gate(2, c.type, c.amount)->transform().SetPosition({x, 2, 0});
        EnemySystem::Health* enemy = Enemy(4);
        enemy->transform().SetPosition({x, 4, 0});
        Projectile* p = Fire(c.damage, 0, {x, 0, 0});
        while (!p->IsMultiplicated()) StepFrames(1);
        // Read as soon as the mark appears, while the shot is between the gate at 2 and the enemy
        // at 4, so it is the gate's own result and not something the hit left behind.
        EXPECT_EQ(p->DamageAmount(), c.dealt);
        EXPECT_NEAR(p->transform().localScale().x, c.scale, 1e-5f);
        EXPECT_NEAR(p->transform().localScale().y, c.scale, 1e-5f);
        FlyOut(p);
        EXPECT_EQ(enemy->CurrentHealth(), 100 - c.dealt) << int(c.type) << " " << c.amount;
        x += 10; // each case in its own lane
    }
}

TEST_F(ProjectileTest, GateArithmeticSaturatesAndRemoveNeverGoesBelowOne)
{
    struct Case {
        Type type;
        int amount;
        int damage;
        int result;
    };
    // INT_MAX / 2 + 1 doubled is 2147483648, one more than an int holds. Removing INT_MIN means
    // adding 2147483648, which overflows as well. Both stop at INT_MAX. Type(7) matches no
    // enumerator and must leave the damage at 4.
    const Case cases[] = {{Type::Multiplication, 2, INT_MAX / 2 + 1, INT_MAX},
                          {Type::Add, 5, INT_MAX - 1, INT_MAX},
                          {Type::Remove, INT_MIN, 10, INT_MAX},
                          {Type::Remove, 3, 0, 1},
                          {Type(7), 3, 4, 4}};
    // Placed far above any flight, because Apply is called directly and no shot is involved.
    ProjectileMultiplicator* gate = Gate(50, Type::Add, 0);
    for (const Case& c : cases) {
        gate->type = c.type;
        gate->amount = c.amount;
        EXPECT_EQ(gate->Apply(c.damage), c.result) << int(c.type) << " " << c.amount << " " << c.damage;
    }
    EXPECT_FLOAT_EQ(gate->ScaleFactor(), 1); // an unknown type leaves the size too
}

TEST_F(ProjectileTest, ASecondGateBurstsAMultipliedProjectileWithoutDamage)
{
    Gate(1, Type::Multiplication, 2);
    Gate(2, Type::Add, 100);
    EnemySystem::Health* enemy = Enemy(4);
    Projectile* p = Fire(3);
    FlyOut(p);
    EXPECT_FALSE(p->gameObject().activeSelf());
    // The first gate made 3 * 2 = 6. The second must burst the shot without applying itself, which
    // would have shown 106.
    EXPECT_EQ(p->DamageAmount(), 6);
    EXPECT_EQ(enemy->CurrentHealth(), 100);
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().spawned, 1u);

    // Shot already marked by its cannon: the first gate bursts it.
    Projectile* marked = Fire(3, 0, {0, 0, 0}, true);
    FlyOut(marked);
    EXPECT_EQ(marked->DamageAmount(), 3);
    // Below 1.5 means that the gate at height 1 stopped it; had it passed, the one at height 2
    // would have been the next to do so.
    EXPECT_LT(marked->transform().position().y, 1.5f);
    EXPECT_EQ(enemy->CurrentHealth(), 100);
}

TEST_F(ProjectileTest, EnemyContactDealsDamageAndBurstsInTheShotColour)
{
    EnemySystem::Health* enemy = Enemy(2);
    Projectile* p = Fire(8);
    FlyOut(p);
    EXPECT_EQ(enemy->CurrentHealth(), 92);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(pools->ProjectilePool().Counts().inUse, 0u);

    Engine::ObjectPool& bursts = pools->ProjectileDieEffectPool();
    ASSERT_EQ(bursts.Counts().inUse, 1u);
    GameObject* burst = nullptr;
    // The search is by component type across the world, so Owns is needed to pick out the object
    // that came from the burst pool.
    for (auto* ps : runtime().FindObjectsOfType<Engine::ParticleSystem>())
        if (bursts.Owns(&ps->gameObject())) burst = &ps->gameObject();
    ASSERT_NE(burst, nullptr);
    auto* ps = burst->GetComponent<Engine::ParticleSystem>();
    EXPECT_EQ(ps->startColor, Red);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_NEAR(burst->transform().position().y, p->transform().position().y, 1e-5f);
    EXPECT_EQ(burst->transform().rotation(), Engine::Quat::Identity());
    // Having no parent matters: under the shot, the burst would vanish together with it when the
    // shot is hidden on its way back to the pool.
    EXPECT_EQ(burst->transform().parent(), nullptr);
    // Once its particles have faded the burst goes back by itself.
    StepSeconds(0.6f);
    EXPECT_EQ(bursts.Counts().inUse, 0u);
}

TEST_F(ProjectileTest, ContactsWithoutHealthOrGateComponent)
{
    // A plain trigger: a burst, no damage anywhere.
    Strip("Wall", 1, "Untagged");
    Projectile* p = Fire(5);
    FlyOut(p);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().spawned, 1u);

    // Tagged as a gate but without one: ignored, the shot flies on unmarked to the enemy.
    GameObject* lane = Strip("Fake Gate", 1, ProjectileMultiplicator::Tag);
    // Moved to its own lane at x = 10, since the wall is still standing at x = 0 and would burst
    // the next shot first.
    lane->transform().SetPosition({10, 1, 0});
    EnemySystem::Health* enemy = Enemy(3);
    enemy->transform().SetPosition({10, 3, 0});
    Projectile* q = Fire(5, 0, {10, 0, 0});
    FlyOut(q);
    EXPECT_FALSE(q->IsMultiplicated());
    EXPECT_EQ(enemy->CurrentHealth(), 95);
}

TEST_F(ProjectileTest, AReusedProjectileStartsUnmarkedAtItsTemplateSizeAndThePoolStaysSmall)
{
    Gate(1, Type::Multiplication, 2);
    EnemySystem::Health* enemy = Enemy(3, 100000);
    Projectile* first = Fire(3);
    FlyOut(first);
    EXPECT_EQ(enemy->CurrentHealth(), 100000 - 6);

    for (int shot = 0; shot < 40; ++shot) {
        Projectile* p = Fire(1);
        // A single projectile serves all the shots, so whatever the previous flight changed would
        // show here: a mark would burst it at the gate, and a size kept at 1.25 would grow with
        // each pass.
        EXPECT_EQ(p, first);
        EXPECT_FALSE(p->IsMultiplicated());
        EXPECT_NEAR(p->transform().localScale().x, 1, 1e-5f);
        // A flight of about 3 units at speed 10 takes 0.3 seconds and a burst lasts 0.5, so the
        // next burst starts while the last one is still fading, but the one before that is already
        // back.
        FlyOut(p);
    }
    EXPECT_EQ(enemy->CurrentHealth(), 100000 - 6 - 40 * 2);
    EXPECT_EQ(pools->ProjectilePool().Counts().created, 1u);
    // A burst outlives a flight, so two overlap at most.
    EXPECT_LE(pools->ProjectileDieEffectPool().Counts().created, 2u);
}

TEST_F(ProjectileTest, WithoutAPoolManagerAContactStillHidesAndDamages)
{
    EnemySystem::Health* enemy = Enemy(2);
    Projectile* p = Fire(4);
    PoolManager::Instance = nullptr; // the shot looks for the manager at its first contact
    FlyOut(p);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(enemy->CurrentHealth(), 96);
    // The pools object itself still exists, so its count shows that the shot really went without a
    // burst and did not reach the pool some other way.
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().spawned, 0u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "no PoolManager"));
}

TEST_F(ProjectileTest, GatePassesPunchTheLabelEachTimeButBounceOnce)
{
    GameObject* numbersObject = Create("Numbers");
    auto* numbers = numbersObject->AddComponent<Engine::FloatingText>();
    ProjectileMultiplicator* gate = Gate(50, Type::Multiplication, 3);
    gate->damageNumber = numbers;
    EXPECT_EQ(gate->text->text, "x3");
    StepFrames(1);

    // The first use starts the bounce. The four that follow 0.05 seconds later fall inside it:
    // each spawns a number, five in total, but none starts the bounce afresh.
    gate->Use();
    EXPECT_TRUE(gate->IsAnimating());
    StepSeconds(0.05f);
    for (int i = 0; i < 4; ++i) gate->Use();
    EXPECT_EQ(numbers->Counts().spawned, 5u);
    // A restarted bounce would still run 0.1 s after the last pass.
    StepSeconds(0.07f);
    EXPECT_FALSE(gate->IsAnimating());
    EXPECT_NEAR(gate->transform().localScale().x, 1, 1e-4f);
    // The label gets more time than the gate, because its punch did start again with the last use.
    StepSeconds(0.1f);
    EXPECT_NEAR(gate->text->transform().localScale().x, 1, 1e-4f);

    // Once a bounce has ended, the next use must be able to start a new one.
    gate->Use();
    EXPECT_TRUE(gate->IsAnimating());
}

TEST_F(ProjectileTest, AGateLabelledOnItsOwnObjectNeverStaysStuckBouncing)
{
    ProjectileMultiplicator* gate = Gate(50, Type::Add, 1);
    // Label and gate now share one transform, so stopping the label's tweens stops the gate's
    // bounce too, and that bounce never reaches its own end.
    gate->text = gate->gameObject().AddComponent<Engine::WorldText>();
    gate->Use();
    StepSeconds(0.03f);
    gate->Use(); // stops the running bounce through the label's tweens
    StepSeconds(0.3f);
    // If the flag were cleared only by a bounce that runs to its end, the interrupted one would
    // leave it set for good and block later bounces.
    EXPECT_FALSE(gate->IsAnimating());
    EXPECT_NEAR(gate->transform().localScale().x, 1, 1e-4f);
}

TEST_F(ProjectileTest, TheShredderTakesBackProjectilesOnly)
{
    GameObject* area = Strip("Shredder", 2, "Untagged");
    // Goes on the child that carries the collider, so that the trigger contact reaches it there.
    area->transform().GetChild(0)->gameObject().AddComponent<ProjectileShredder>();
    EnemySystem::Health* enemy = Enemy(4);
    Projectile* p = Fire(5);
    p->SetEnabled(false); // the shredder alone must take it back
    FlyOut(p);
    // Taken back at the strip at height 2, well short of the enemy at 4. Going back this way is
    // not a hit, so the checks below expect neither a burst nor damage.
    EXPECT_LT(p->transform().position().y, 2.5f);
    EXPECT_EQ(pools->ProjectilePool().Counts().inUse, 0u);
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().spawned, 0u);
    EXPECT_EQ(enemy->CurrentHealth(), 100);

    // An enemy block sinking through it stays.
    GameObject* block = Strip("Block", 5, "Enemy");
    block->AddComponent<Engine::Rigidbody2D>()->velocity = {0, -10};
    // At speed 10 the block sinks about 4 units, from 5 to near 1, and so passes right through the
    // strip at height 2.
    StepSeconds(0.4f);
    EXPECT_LT(block->transform().position().y, 2.5f);
    EXPECT_TRUE(block->activeSelf());
    EXPECT_TRUE(block->transform().GetChild(0)->gameObject().activeSelf());
}

TEST_F(ProjectileTest, TheShredderReturnsTheWholeProjectileWhenItsColliderIsAChild)
{
    auto* shredder = Create("Shredder")->AddComponent<ProjectileShredder>();
    Projectile* p = Fire(5, 0, {0, -50, 0});
    GameObject* child = Create("Hitbox", &p->gameObject());
    child->SetTag(Projectile::Tag);
    auto* box = child->AddComponent<Engine::BoxCollider2D>();
    // Calls the contact handler directly with the child's collider. Hiding just that child would
    // leave the shot flying and still counted as in use, so the object that came from the pool
    // must be the one returned.
    shredder->OnTriggerEnter2D(*box);
    EXPECT_FALSE(p->gameObject().activeSelf());
    EXPECT_EQ(pools->ProjectilePool().Counts().inUse, 0u);
}

TEST_F(ProjectileTest, TheShippedTemplatesLoadCleanAndShootAndBurst)
{
    auto& templates = runtime().Service<Engine::Templates>();
    GameObject* shot = templates.Load("Projectile");
    GameObject* burst = templates.Load("ProjectileBurst");
    ASSERT_TRUE(shot && burst);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
    EXPECT_TRUE(shot->CompareTag(Projectile::Tag));
    EXPECT_EQ(shot->layer(), runtime().Service<Engine::Layers>().Index("Projectile"));
    auto* projectile = shot->GetComponent<Projectile>();
    ASSERT_NE(projectile, nullptr);
    EXPECT_TRUE(projectile->sp && projectile->trailRenderer && projectile->rb);
    EXPECT_NE(&projectile->sp->gameObject(), shot); // the size goes on a child, not the root

    // Both prefabs are swapped before the first shot of this test, so the pools copy the shipped
    // templates and not the ones built in SetUp.
    pools->projectilePool.prefab = shot;
    pools->projectileDieEffectPool.prefab = burst;
    EnemySystem::Health* enemy = Enemy(2);
    Projectile* p = Fire(4, 2);
    FlyOut(p);
    EXPECT_EQ(enemy->CurrentHealth(), 96);
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().inUse, 1u);
    // The shipped burst carries its own settings, so this checks that it too fades and goes back
    // within half a second.
    StepSeconds(0.5f);
    EXPECT_EQ(pools->ProjectileDieEffectPool().Counts().inUse, 0u);
}

} // namespace
} // namespace Korvend::World::Testing
