#include "engine/core/layers.h"
#include "physics_test_support.h"

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

class TriggerTest : public Testing::PhysicsTest {
protected:
    BoxCollider2D* Trigger(std::string name, Vec3 position, Vec2 size, int layer = 0)
    {
        auto* box = Box(std::move(name), position, size, layer);
        box->isTrigger = true;
        return box;
    }
    Rigidbody2D* Body(Component* on, Vec2 velocity = {})
    {
        auto* body = on->gameObject().AddComponent<Rigidbody2D>();
        body->velocity = velocity;
        return body;
    }
};

TEST_F(TriggerTest, ColliderMovedByItsParentEntersAStaticTriggerOnce)
{
    Record(Trigger("LoseArea", {0, 0}, {4, 1}));
    GameObject* block = Place("Block", {0, 3});
    Record(Box("Enemy", {0, 0}, {1, 1}, 0, block));
    int firstReport = 0;
    for (int step = 1; step <= 12; ++step) {
        block->transform().SetLocalPosition({0, 3 - 0.3f * float(step), 0});
        StepPhysics(1);
        if (!journal.empty() && firstReport == 0) firstReport = step;
    }
    EXPECT_EQ(firstReport, 7); // the enemy's bottom passes the area's top at y = 0.9
    EXPECT_EQ(Take(), (Strings{"LoseArea<-Enemy", "Enemy<-LoseArea"}));
}

TEST_F(TriggerTest, VelocityBodyEntersATransformMovedColliderBodySideFirst)
{
    GameObject* block = Place("Block", {0, 3});
    Record(Box("Enemy", {0, 0}, {1, 1}, 0, block));
    auto* shot = Circle("Shot", {0, 0}, 0.15f);
    shot->isTrigger = true;
    Record(shot);
    Body(shot, {0, 10});
    for (int step = 1; step <= 7; ++step) {
        block->transform().SetLocalPosition({0, 3 - 0.1f * float(step), 0});
        StepPhysics(1);
    }
    EXPECT_NEAR(shot->transform().position().y, 1.4f, 1e-4f);
    EXPECT_TRUE(Take().empty());
    block->transform().SetLocalPosition({0, 2.2f, 0});
    StepPhysics(1);
    EXPECT_EQ(Take(), (Strings{"Shot<-Enemy", "Enemy<-Shot"}));
}

TEST_F(TriggerTest, HidingItselfInItsHandlerStillTellsTheOtherSideAndDropsItsLaterContacts)
{
    Record(Box("First", {0, 0}, {1, 1}));
    Record(Box("Second", {0.1f, 0}, {1, 1}));
    auto* shot = Circle("Shot", {0, 0}, 0.2f);
    shot->isTrigger = true;
    Body(shot);
    auto* recorder = Record(shot);
    recorder->onEnter = [&](Collider2D&) { shot->gameObject().SetActive(false); };
    StepPhysics(1);
    // Two contacts began in this step; the shot hid in the first, so the second never happened.
    EXPECT_EQ(Take(), (Strings{"Shot<-First", "First<-Shot"}));

    // Shown again where it was, like a pooled shot: both contacts begin anew.
    recorder->onEnter = nullptr;
    shot->gameObject().SetActive(true);
    StepPhysics(1);
    EXPECT_EQ(Take(), (Strings{"Shot<-First", "First<-Shot", "Shot<-Second", "Second<-Shot"}));
}

TEST_F(TriggerTest, HandlerMayDestroyEitherSide)
{
    // A shredder: the area destroys whatever enters; the destroyed side is not told any more.
    auto* shredder = Record(Trigger("Shredder", {0, 0}, {4, 4}));
    Ref<GameObject> a(&Record(Box("A", {10, 0}, {1, 1}))->gameObject());
    Ref<GameObject> b(&Record(Box("B", {10, 0}, {1, 1}))->gameObject());
    shredder->onEnter = [&](Collider2D& other) { runtime().Destroy(&other.gameObject()); };
    a->transform().SetLocalPosition({0.5f, 0, 0});
    b->transform().SetLocalPosition({-0.5f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Take(), (Strings{"Shredder<-A", "Shredder<-B"}));
    StepFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    // A shot that destroys itself: the shredder is still told of it.
    shredder->onEnter = nullptr;
    auto* shot = Circle("Shot", {10, 0}, 0.2f);
    Body(shot);
    Record(shot)->onEnter = [&](Collider2D&) { runtime().Destroy(&shot->gameObject()); };
    shot->transform().SetLocalPosition({0, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Take(), (Strings{"Shot<-Shredder", "Shredder<-Shot"}));
    StepPhysics(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(physics().ColliderCount(), 1u);
}

TEST_F(TriggerTest, ContactBeginsAgainOnlyAfterSeparation)
{
    Record(Trigger("Gate", {0, 0}, {2, 2}));
    auto* shot = Circle("Shot", {5, 0}, 0.2f);
    Record(shot);
    const Strings entered{"Gate<-Shot", "Shot<-Gate"};

    shot->transform().SetLocalPosition({0, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Take(), entered);

    // Staying inside, even while the shape changes, is the same contact.
    shot->transform().SetLocalScale({1.5f, 1.5f, 1});
    shot->radius = 0.3f;
    shot->FieldsChanged();
    StepPhysics(3);
    EXPECT_TRUE(Take().empty());

    shot->transform().SetLocalPosition({5, 0, 0});
    StepPhysics(1);
    shot->transform().SetLocalPosition({0.5f, 0, 0});
    StepPhysics(1);
    EXPECT_EQ(Take(), entered);

    // Leaving physics and coming back in the same frame (a pool's despawn and spawn) counts.
    shot->SetEnabled(false);
    shot->SetEnabled(true);
    StepPhysics(1);
    EXPECT_EQ(Take(), entered);
}

TEST_F(TriggerTest, OnlyPairsWithATriggerOnCollidingLayersReport)
{
    auto& layers = runtime().Service<Layers>();
    layers.SetCollide(3, 4, false);
    Record(Trigger("Area", {0, 0}, {2, 2}, 3));
    Record(Box("Mover", {0, 0}, {1, 1}, 4));
    Record(Box("Solid", {0, 0}, {1, 1}, 3));
    StepPhysics(2);
    // Area and Mover do not collide; Solid and Mover have no trigger. Queries ignore the matrix.
    EXPECT_EQ(Take(), (Strings{"Area<-Solid", "Solid<-Area"}));
    EXPECT_EQ(Testing::NameOf(physics().OverlapPoint({0, 0}, LayerMask::Only(4))), "Mover");

    layers.SetCollide(3, 4, true);
    StepPhysics(1);
    EXPECT_EQ(Take(), (Strings{"Area<-Mover", "Mover<-Area"}));
}

TEST_F(TriggerTest, ContactReachesEnabledComponentsOfTheColliderAndOfItsBodysObject)
{
    GameObject* ship = Place("Ship", {0, 5});
    ship->AddComponent<Rigidbody2D>()->velocity = {0, -45};
    ship->AddComponent<Testing::ContactRecorder>(journal);
    auto* hull = Box("Hull", {0, 0}, {1, 1}, 0, ship);
    hull->isTrigger = true;
    Record(hull);
    Record(hull)->SetEnabled(false);
    Record(Box("Rock", {0, 0}, {1, 1}));
    StepPhysics(5); // the ship reaches y = 0.5, overlapping the rock for the first time
    // The hull's object, then the body's object, then the other side.
    EXPECT_EQ(Take(), (Strings{"Hull<-Rock", "Ship<-Rock", "Rock<-Hull"}));
    EXPECT_EQ(hull->attachedBody(), ship->GetComponent<Rigidbody2D>());
}

} // namespace
} // namespace Engine
