/*
 * Drives an object pool through spawn, despawn, recycling and destruction, on a headless runtime
 * that steps game time by hand. The fixture registers the component types, then builds an inactive
 * template holding a component that counts the pool's callbacks and hands it to a pool limited to
 * three copies. The tests tell copies apart by pointer: an equal pointer means a copy was reused,
 * a different one that a new copy was made. The pool's counters and the callback counts on the
 * copies confirm which of these happened.
 */
#include "engine/pool/object_pool.h"

#include "engine/content/type_registry.h"
#include "engine/pool/pool_types.h"
#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

// Notes what the pool tells it.
class Shot : public Component, public IPoolable {
    KORVEND_COMPONENT(Shot)
public:
    int spawned = 0;
    int despawned = 0;
    // Both callbacks overwrite this, so it tells only about the latest one; read it before the
    // next spawn or despawn.
    bool activeWhenTold = false;
    void OnSpawned() override
    {
        ++spawned;
        activeWhenTold = gameObject().activeInHierarchy();
    }
    void OnDespawned() override
    {
        ++despawned;
        activeWhenTold = gameObject().activeInHierarchy();
    }
};

class ObjectPoolTest : public Testing::HeadlessTest {
protected:
    ObjectPool pool;
    void SetUp() override
    {
        auto& types = runtime().Service<TypeRegistry>();
        types.RegisterComponent<Shot>();
        RegisterPoolTypes(types);
        // The holder is inactive, so the template under it is inactive in the hierarchy although
        // its own flag is left alone. Keeping the holder across scene loads keeps the template
        // too, which the scene change test needs in order to spawn again afterwards.
        auto* holder = Create("Templates");
        holder->SetActive(false);
        runtime().DontDestroyOnLoad(holder);
        auto* bullet = Create("Bullet", holder);
        bullet->transform().SetLocalScale({0.5f, 0.5f, 1});
        bullet->AddComponent<Shot>();
        pool.prefab = bullet;
        pool.capacity = 3;
    }
};

TEST_F(ObjectPoolTest, SpawnPlacesAShownCopyWithTheTemplateScaleAndDespawnHidesItForReuse)
{
    auto* parent = Create("Parent");
    // The parent's scale of 2 separates world from local values: a spawn position taken as local
    // would put the copy at y = 4, not 2. The local scale must still be the template's 0.5.
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* a = pool.Spawn({1, 2, 0}, Quat::Euler(0, 0, 30), &parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    EXPECT_NEAR(a->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(a->transform().rotation().ZAngle(), 30, 1e-3);
    EXPECT_EQ(a->transform().localScale(), Vec3(0.5f, 0.5f, 1));
    auto* shot = a->GetComponent<Shot>();
    EXPECT_EQ(shot->spawned, 1);
    EXPECT_TRUE(shot->activeWhenTold);

    pool.Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(shot->despawned, 1);
    EXPECT_TRUE(shot->activeWhenTold) << "told before it is hidden";

    GameObject* b = pool.Spawn({0, 0, 0}, Quat::Identity(), nullptr);
    EXPECT_EQ(b, a) << "the hidden copy is reused";
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(shot->spawned, 2);
    auto c = pool.Counts();
    EXPECT_EQ(c.spawned, 2u);
    EXPECT_EQ(c.inUse, 1u);
    EXPECT_EQ(c.created, 1u);
}

TEST_F(ObjectPoolTest, PastItsCapacityThePoolRecyclesTheOldestCopyStillOut)
{
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(pool.Spawn({float(i), 0, 0}, Quat::Identity(), nullptr));
    // All three copies are out, so this takes the oldest, out[0], and despawns it first. That
    // makes out[0] the newest, which is why the fifth spawn gets out[1].
    GameObject* fourth = pool.Spawn({9, 0, 0}, Quat::Identity(), nullptr);
    EXPECT_EQ(fourth, out[0]);
    EXPECT_EQ(fourth->GetComponent<Shot>()->despawned, 1);
    EXPECT_EQ(fourth->transform().position().x, 9);
    GameObject* fifth = pool.Spawn({9, 0, 0}, Quat::Identity(), nullptr);
    EXPECT_EQ(fifth, out[1]);
    auto c = pool.Counts();
    EXPECT_EQ(c.created, 3u);
    EXPECT_EQ(c.inUse, 3u);
    EXPECT_EQ(c.recycled, 2u);
}

TEST_F(ObjectPoolTest, DelayedDespawnWaitsInGameTimeAndASpawnInBetweenCancelsIt)
{
    GameObject* a = pool.Spawn({}, Quat::Identity(), nullptr);
    pool.Despawn(a, 0.5f);
    StepSeconds(0.4f);
    EXPECT_TRUE(a->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(a->activeSelf());

    GameObject* b = pool.Spawn({}, Quat::Identity(), nullptr);
    pool.Despawn(b, 0.2f);
    pool.Despawn(b); // at once: the pending one must not hide a later spawn
    GameObject* again = pool.Spawn({}, Quat::Identity(), nullptr);
    // Runs past the 0.2 s of the cancelled delay, so a leftover timer would have hidden the copy
    // by now.
    StepSeconds(0.5f);
    EXPECT_TRUE(again->activeSelf());
}

TEST_F(ObjectPoolTest, CopiesDestroyedWithTheirSceneLeaveThePool)
{
    pool.Spawn({}, Quat::Identity(), nullptr);
    pool.Spawn({}, Quat::Identity(), nullptr);
    runtime().OpenScene("Next", 1);
    EXPECT_EQ(pool.Counts().created, 0u);
    EXPECT_NE(pool.Spawn({}, Quat::Identity(), nullptr), nullptr);
}

TEST_F(ObjectPoolTest, SpawnTakesTheFirstMadeHiddenCopyAndADestroyedCopyLeavesAtOnce)
{
    GameObject* a = pool.Spawn({}, Quat::Identity());
    GameObject* b = pool.Spawn({}, Quat::Identity());
    GameObject* c = pool.Spawn({}, Quat::Identity());
    // Hidden in the opposite order to their making, so the two possible reuse rules would give
    // different copies.
    pool.Despawn(c);
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawn({}, Quat::Identity()), a) << "the first made, not the first hidden";

    // Destroyed mid-scene: it no longer counts (before the frame ends), a hidden copy is still
    // found, and the room it left makes a new copy rather than recycling one still out.
    runtime().Destroy(b);
    EXPECT_TRUE(pool.Owns(c));
    auto counts = pool.Counts();
    EXPECT_EQ(counts.created, 2u);
    EXPECT_EQ(counts.inUse, 1u);
    EXPECT_EQ(pool.Spawn({}, Quat::Identity()), c);
    // Only a and c are left, both out, and the capacity is 3, so there is room for one new copy.
    GameObject* d = pool.Spawn({}, Quat::Identity());
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
    EXPECT_NE(d, c);
    EXPECT_EQ(pool.Counts().recycled, 0u);
    // Lets the frame end, so that b's destruction is complete before the pool is used again.
    StepFrames(1);
    pool.Despawn(a);
    pool.Despawn(d);
    EXPECT_EQ(pool.Spawn({}, Quat::Identity()), a);
    EXPECT_FALSE(pool.Owns(b));
    EXPECT_EQ(pool.Counts().inUse, 2u);
    EXPECT_EQ(pool.Spawn({}, Quat::Identity()), d);
}

TEST_F(ObjectPoolTest, APoolWithoutTemplateIsAnErrorNotACrash)
{
    ObjectPool empty;
    EXPECT_EQ(empty.Spawn({}, Quat::Identity(), nullptr), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no template"));
    empty.Despawn(nullptr);
}

} // namespace
} // namespace Engine
