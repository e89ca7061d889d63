/*
 * Checks which box and sphere colliders a sphere query returns, and how layer, scale, rotation,
 * enabled and active state change the answer. The constructor builds one fresh scene for each
 * test, and Names reduces a query result to object names so that a whole answer, order included,
 * can be compared at once. The expected lists therefore depend on the creation order there:
 * Ground, Ball, Tilted.
 */
#include "engine/physics/collider3d.h"
#include "engine/physics/physics3d.h"
#include "support/headless_fixture.h"

namespace Engine {
namespace {

class Physics3DTest : public Testing::HeadlessTest {
protected:
    Physics3DTest()
    {
        auto* ground = Create("Ground")->AddComponent<BoxCollider>();
        ground->size = {10, 1, 10}; // top face at y = 0.5
        ground->center = {0, 0, 0};
        GameObject* ball = Create("Ball");
        ball->transform().SetLocalPosition({5, 2, 0});
        ball->transform().SetLocalScale({1, 2, 1});
        ball->SetLayer(1);
        ball->AddComponent<SphereCollider>()->radius = 0.5f; // scaled to radius 1
        GameObject* tilted = Create("Tilted");
        tilted->transform().SetLocalPosition({0, 10, 0});
        tilted->transform().SetLocalRotation(Quat::Euler(0, 0, 45));
        tilted->AddComponent<BoxCollider>(); // stays a unit cube, axis-aligned
        Create("Off")->AddComponent<SphereCollider>()->SetEnabled(false);
    }
    std::vector<std::string> Names(Vec3 centre, float radius, LayerMask mask = LayerMask::Everything())
    {
        std::vector<std::string> out;
        for (Collider3D* c : runtime().Service<Physics3D>().OverlapSphere(centre, radius, mask))
            out.push_back(c->gameObject().name());
        return out;
    }
};

TEST_F(Physics3DTest, OverlapSphereFindsCollidersByLayerInOrder)
{
    using Names_ = std::vector<std::string>;
    struct Case {
        const char* what;
        Vec3 centre;
        float radius;
        LayerMask mask;
        Names_ expected;
    };
    const LayerMask all = LayerMask::Everything();
    // Touching counts: 0.75 - 0.5 equals the radius 0.25. The corner case is 0.15 out on both x
    // and y, less than 0.2 on each, yet 0.212 from the corner itself. For Tilted, (0.45, 10.45)
    // lies inside the upright cube, but 0.64 along the diagonal would be outside one turned by 45
    // degrees.
    const Case cases[] = {
        {"feet just above the ground", {0, 0.6f, 0}, 0.2f, all, {"Ground"}},
        {"feet too high", {0, 0.75f, 0}, 0.2f, all, {}},
        {"touching the face", {0, 0.75f, 0}, 0.25f, all, {"Ground"}},
        {"beside the box's edge, off the corner", {5.15f, 0.65f, 0}, 0.2f, all, {}},
        {"inside the scaled ball", {5, 2.9f, 0}, 0.05f, all, {"Ball"}},
        {"ground and ball together", {5, 0.8f, 0}, 0.5f, all, {"Ground", "Ball"}},
        {"masked to the ball's layer", {5, 0.8f, 0}, 0.5f, LayerMask::Only(1), {"Ball"}},
        {"rotation does not turn the box", {0.45f, 10.45f, 0}, 0.01f, all, {"Tilted"}},
        {"disabled collider", {0, -20, 0}, 1000, all, {"Ground", "Ball", "Tilted"}},
        {"negative radius", {0, 0, 0}, -1, all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Names(c.centre, c.radius, c.mask), c.expected);
        // The yes-or-no query has to agree with the list for the same sphere and mask.
        EXPECT_EQ(runtime().Service<Physics3D>().CheckSphere(c.centre, c.radius, c.mask), !c.expected.empty());
    }
}

TEST_F(Physics3DTest, InactiveObjectsLeaveAndReturnInTheirOrder)
{
    GameObject* ground = runtime().Find("Ground");
    // Ground must come back ahead of Ball, not behind it as a newcomer.
    ground->SetActive(false);
    EXPECT_EQ(Names({5, 0.8f, 0}, 0.5f), std::vector<std::string>{"Ball"});
    ground->SetActive(true);
    EXPECT_EQ(Names({5, 0.8f, 0}, 0.5f), (std::vector<std::string>{"Ground", "Ball"}));
}

} // namespace
} // namespace Engine
