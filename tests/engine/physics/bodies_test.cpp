#include "physics_test_support.h"

namespace Engine {
namespace {

using Testing::NameOf;

class BodyTest : public Testing::PhysicsTest {};

TEST_F(BodyTest, BodyMovesByVelocityAndScaledGravityAndWritesBack)
{
    // Ten steps of 0.02 s under gravity g: v = v0 + g·s·0.2, y = v0·0.2 + g·s·0.0004·55.
    struct Case {
        const char* what;
        Vec2 velocity;
        float gravityScale;
        bool kinematic;
        Vec2 position, finalVelocity;
    };
    const Case cases[] = {
        {"velocity alone", {1, 0}, 0, false, {0.2f, 0}, {1, 0}},
        {"gravity", {0, 0}, 1, false, {0, -0.22f}, {0, -2}},
        {"half gravity", {0, 0}, 0.5f, false, {0, -0.11f}, {0, -1}},
        {"kinematic ignores gravity", {1, 0}, 1, true, {0.2f, 0}, {1, 0}},
    };
    physics().SetGravity({0, -10});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = Place(c.what, {0, 0, 3});
        auto* body = o->AddComponent<Rigidbody2D>();
        body->velocity = c.velocity;
        body->gravityScale = c.gravityScale;
        body->isKinematic = c.kinematic;
        auto* hull = o->AddComponent<BoxCollider2D>();
        StepPhysics(5);
        hull->size = {2, 2}; // rebuilding the body's fixture must not change how it moves
        hull->FieldsChanged();
        StepPhysics(5);
        Vec3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_EQ(p.z, 3); // depth is the transform's own
        EXPECT_NEAR(body->velocity.x, c.finalVelocity.x, 1e-4f);
        EXPECT_NEAR(body->velocity.y, c.finalVelocity.y, 1e-4f);
        runtime().Destroy(o);
        StepFrames(1);
    }
}

TEST_F(BodyTest, TransformAndVelocityChangesTakeEffectAtTheNextStep)
{
    GameObject* o = Place("Shot", {0, 0});
    auto* body = o->AddComponent<Rigidbody2D>();
    body->velocity = {0, 5};
    StepPhysics(2);
    EXPECT_NEAR(o->transform().position().y, 0.2f, 1e-4f);

    // Shot again from elsewhere, the other way.
    o->transform().SetPosition({4, 4, 0});
    body->velocity = {-5, 0};
    StepPhysics(2);
    EXPECT_NEAR(o->transform().position().x, 3.8f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 4, 1e-4f);
}

// Queries between steps carry only where bodies are; what was set around them still reaches the step.
TEST_F(BodyTest, VelocityAndGravitySetAroundQueriesBetweenStepsReachTheStep)
{
    BoxCollider2D* hull = Box("Shot", {0, 0, 0}, {0.5f, 0.5f});
    auto* body = hull->gameObject().AddComponent<Rigidbody2D>();
    physics().SetGravity({0, -10});
    body->gravityScale = 0;
    body->velocity = {0, 5};
    StepPhysics(1);
    body->velocity = {5, 0};
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, 0.1f})), "Shot"); // where the step left it
    body->velocity = {-5, 0};
    body->gravityScale = 1;
    hull->transform().SetPosition({2, 0, 0});
    EXPECT_EQ(NameOf(physics().OverlapPoint({2, 0})), "Shot"); // moved by hand: seen at once
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, 0.1f})), "none");
    EXPECT_EQ(NameOf(physics().OverlapPoint({2, 0})), "Shot"); // nothing moved since the last query
    StepPhysics(2);
    Vec3 p = hull->transform().position();
    EXPECT_NEAR(p.x, 1.8f, 1e-4f);
    EXPECT_NEAR(p.y, -0.012f, 1e-4f); // gravity from the first of the two steps: -10·0.0004·(1 + 2)
    EXPECT_NEAR(body->velocity.x, -5, 1e-4f);
}

TEST_F(BodyTest, CollidersBelowABodyMoveWithItUntilItGoes)
{
    GameObject* ship = Place("Ship", {0, 0});
    auto* body = ship->AddComponent<Rigidbody2D>();
    body->velocity = {10, 0};
    auto* own = Box("Ship", {0, 0}, {1, 1});
    own->gameObject().transform().SetParent(&ship->transform(), false);
    auto* wing = Box("Wing", {0, 2}, {1, 1}, 0, ship);
    EXPECT_EQ(wing->attachedBody(), body);
    StepPhysics(5); // the ship is at x = 1
    EXPECT_EQ(NameOf(physics().OverlapPoint({1, 2})), "Wing");
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, 2})), "none");
    EXPECT_NEAR(wing->transform().position().x, 1, 1e-4f);

    // Without the body the wing stays where it was and still takes part.
    body->SetEnabled(false);
    EXPECT_EQ(wing->attachedBody(), nullptr);
    StepPhysics(5);
    EXPECT_EQ(NameOf(physics().OverlapPoint({1, 2})), "Wing");
    body->SetEnabled(true);
    StepPhysics(5);
    EXPECT_EQ(NameOf(physics().OverlapPoint({2, 2})), "Wing");
}

} // namespace
} // namespace Engine
