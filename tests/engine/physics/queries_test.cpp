/*
 * Checks the 2D queries (point, box, ray, camera ray) and collider bounds against one fixed scene
 * whose shapes have easily computed edges. The fixture's constructor rebuilds that scene for each
 * test, so a test may move, disable or destroy objects without affecting the next. The table tests
 * run many questions against the unchanged scene, while the later ones change it between questions
 * and expect the next answer to show the change. Where several colliders match, the expected
 * answer follows creation order, so adding or reordering shapes in the constructor can change
 * results.
 */
#include "physics_test_support.h"

#include <cmath>
#include <functional>

namespace Engine {
namespace {

using Testing::NameOf;

// One scene for every query case. Layers: 0 boxes, 1 the circle, 2 the second of the overlapping
// pair. Creation order is the order below.
class QueryTest : public Testing::PhysicsTest {
protected:
    QueryTest()
    {
        Box("Box", {0, 0}, {2, 2});                                                           // [-1, 1] x [-1, 1]
        Circle("Circle", {5, 0}, 1, 1);                                                       // centre (5, 0), radius 1
        Box("Rotated", {10, 0}, {4, 1})->transform().SetLocalRotation(Quat::Euler(0, 0, 90)); // [9.5, 10.5] x [-2, 2]
        Box("Scaled", {0, 10}, {1, 1})->transform().SetLocalScale({3, 1, 1}); // [-1.5, 1.5] x [9.5, 10.5]
        // The child's local (1, 0) is doubled to (2, 0), then turned by 90 degrees to (0, 2),
        // which puts it at (20, 2); its unit size doubles to 2 x 2.
        GameObject* parent = Place("Parent", {20, 0});
        parent->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
        parent->transform().SetLocalScale({2, 2, 1});
        Box("Child", {1, 0}, {1, 1}, 0, parent); // at (20, 2), [19, 21] x [1, 3]
        // First and Second cover exactly the same square, so just their order or the mask can
        // decide between them. Second is a trigger, and queries are expected to find it all the
        // same.
        Box("First", {0, -10}, {2, 2});
        Box("Second", {0, -10}, {2, 2}, 2)->isTrigger = true;
        Box("Disabled", {0, 20}, {2, 2})->SetEnabled(false);
        Box("Inactive", {5, 20}, {2, 2})->gameObject().SetActive(false);
        Circle("Offset", {10, 10}, 0.5f)->offset = {1, 0}; // centre (11, 10)
    }
};

TEST_F(QueryTest, OverlapPointFindsTheFirstColliderContainingThePoint)
{
    struct Case {
        const char* what;
        Vec2 point;
        LayerMask mask;
        // NameOf turns a null result into "none", so a miss is written as a name too.
        const char* expected;
    };
    const LayerMask all = LayerMask::Everything();
    // Edges and corners count as inside. The point (5.8, 0.8) is within the circle's bounding
    // square but 1.13 from its centre, so a bounds test alone would give a false hit. The point
    // (11.5, 0) would be inside Rotated if its rotation were ignored, as the unturned box spans x
    // from 8 to 12.
    const Case cases[] = {
        {"inside", {0.5f, 0.5f}, all, "Box"},
        {"on the edge", {1, 0}, all, "Box"},
        {"on the corner", {-1, 1}, all, "Box"},
        {"just outside", {1.01f, 0}, all, "none"},
        {"inside the circle", {5.9f, 0}, all, "Circle"},
        {"in the circle's bounds, outside the circle", {5.8f, 0.8f}, all, "none"},
        {"masked out", {5, 0}, LayerMask::Only(0), "none"},
        {"rotated: along the turned length", {10, 1.9f}, all, "Rotated"},
        {"rotated: where the unturned box would be", {11.5f, 0}, all, "none"},
        {"scaled", {1.4f, 10}, all, "Scaled"},
        {"child of a turned, scaled parent", {20.9f, 2.9f}, all, "Child"},
        {"beside the child", {22, 2}, all, "none"},
        {"overlapping: the earlier one", {0, -10}, all, "First"},
        {"overlapping: the mask picks the trigger", {0, -10}, LayerMask::Only(2), "Second"},
        {"disabled collider", {0, 20}, all, "none"},
        {"inactive object", {5, 20}, all, "none"},
        {"offset circle", {11.4f, 10}, all, "Offset"},
        {"offset circle's object position", {10, 10}, all, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(NameOf(physics().OverlapPoint(c.point, c.mask)), c.expected);
    }
}

TEST_F(QueryTest, OverlapPointAllReturnsEveryColliderContainingThePointInPhysicsOrder)
{
    struct Case {
        const char* what;
        Vec2 point;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    const LayerMask all = LayerMask::Everything();
    // The same rules as for a single point, but the answer keeps every match: the shared square
    // gives both names, the earlier one first, and a miss gives an empty list rather than "none".
    const Case cases[] = {
        {"overlapping pair", {0.5f, -10.5f}, all, {"First", "Second"}},
        {"overlapping pair, masked", {0, -10}, LayerMask::Only(2), {"Second"}},
        {"on the edge", {1, 0}, all, {"Box"}},
        {"just outside", {1.01f, 0}, all, {}},
        {"in the circle's bounds, outside the circle", {5.8f, 0.8f}, all, {}},
        {"disabled collider", {0, 20}, all, {}},
        {"inactive object", {5, 20}, all, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (Collider2D* hit : physics().OverlapPointAll(c.point, c.mask)) names.push_back(NameOf(hit));
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(QueryTest, OverlapBoxReturnsEveryOverlapInPhysicsOrder)
{
    struct Case {
        const char* what;
        Vec2 centre, size;
        // In degrees.
        float angle;
        LayerMask mask;
        std::vector<std::string> expected;
    };
    const LayerMask all = LayerMask::Everything();
    // Touching counts: the box at x = 2 with width 2 starts at x = 1, where Box ends, and moving
    // it by 0.02 separates them. The flat bar covers y from 2.9 to 3.1 and misses Box; turned by
    // 90 degrees it reaches from y = -1 to 7 and meets it. The 5 x 10 box spans x from 7.5 to 12.5
    // and y from 0 to 10, so size means full width and height, not half. An empty mask matches
    // nothing, however large the box.
    const Case cases[] = {
        {"two shapes in one box", {2.5f, 0}, {5, 1}, 0, all, {"Box", "Circle"}},
        {"touching edges overlap", {2, 0}, {2, 2}, 0, all, {"Box"}},
        {"a hair apart", {2.02f, 0}, {2, 2}, 0, all, {}},
        {"flat bar above the box", {0, 3}, {8, 0.2f}, 0, all, {}},
        {"the same bar turned upright", {0, 3}, {8, 0.2f}, 90, all, {"Box"}},
        {"overlapping pair", {0, -10}, {1, 1}, 0, all, {"First", "Second"}},
        {"overlapping pair, masked", {0, -10}, {1, 1}, 0, LayerMask::Only(2), {"Second"}},
        {"zero size is a point", {0, 0}, {0, 0}, 0, all, {"Box"}},
        {"disabled and inactive are absent", {2.5f, 20}, {10, 2}, 0, all, {}},
        {"a 5 x 10 box", {10, 5}, {5, 10}, 0, all, {"Rotated", "Offset"}},
        {"nothing on the mask", {0, 0}, {100, 100}, 0, LayerMask{}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names;
        for (Collider2D* hit : physics().OverlapBox(c.centre, c.size, c.angle, c.mask)) names.push_back(NameOf(hit));
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderWithinTheDistance)
{
    struct Case {
        const char* what;
        Vec2 origin, direction;
        float distance;
        LayerMask mask;
        const char* expected;
        // Compared just when something is hit; the 0 in the "none" rows is filler.
        float hitDistance;
    };
    const LayerMask all = LayerMask::Everything();
    // Distances are in world units whatever the direction's length: from x = -5 to Box's face at x
    // = -1 is 4 for (1, 0) and (7, 0) alike. With Box masked out the ray goes on to Circle's near
    // side at x = 4, distance 9. A start inside a collider is a hit at 0, and a zero direction
    // hits nothing. Upwards from y = 2, Scaled's lower edge at 9.5 is 7.5 away.
    const Case cases[] = {
        {"towards the box", {-5, 0}, {1, 0}, 100, all, "Box", 4},
        {"stops short", {-5, 0}, {1, 0}, 3.9f, all, "none", 0},
        {"direction need not be unit", {-5, 0}, {7, 0}, 100, all, "Box", 4},
        {"starts inside", {0.5f, 0}, {1, 0}, 100, all, "Box", 0},
        {"past a masked box", {-5, 0}, {1, 0}, 100, LayerMask::Only(1), "Circle", 9},
        {"equal distances: the earlier one", {-5, -10}, {1, 0}, 100, all, "First", 4},
        {"zero direction", {-5, 0}, {0, 0}, 100, all, "none", 0},
        {"upwards beside the box", {1.4f, 2}, {0, 1}, 100, all, "Scaled", 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D hit = physics().Raycast(c.origin, c.direction, c.distance, c.mask);
        EXPECT_EQ(NameOf(hit.collider), c.expected);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
        }
    }
    // The first case again for the remaining fields: the hit point lies on Box's left face, and
    // the normal points back towards the origin of the ray.
    RaycastHit2D hit = physics().Raycast({-5, 0}, {1, 0}, 100, LayerMask::Everything());
    EXPECT_NEAR(hit.point.x, -1, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
}

TEST_F(QueryTest, CameraRayMeetsEachColliderInItsObjectsPlane)
{
    // At z = -1 it lies in front of First and Second, which share its xy position at z = 0.
    // Creation order alone would pick First.
    Box("Front", {0, -10, -1}, {1, 1}); // created last, but nearer the camera
    struct Case {
        const char* what;
        Ray ray;
        float distance;
        const char* expected;
        float hitDistance;
    };
    // From z = -10 the direction (0.5, 0, 1) reaches the plane z = 0 after ten multiples, at x =
    // 5, the circle's centre. Each multiple is sqrt(0.25 + 1) long, so the distance is measured
    // along the ray, about 11.18, and not by depth.
    const float oblique = 10 * std::sqrt(1.25f);
    const Case cases[] = {
        {"straight down under the finger", {{0.5f, 0.5f, -10}, {0, 0, 1}}, 100, "Box", 10},
        {"plane beyond the distance", {{0.5f, 0.5f, -10}, {0, 0, 1}}, 5, "none", 0},
        {"plane behind the origin", {{0.5f, 0.5f, 5}, {0, 0, 1}}, 100, "none", 0},
        {"the nearer plane wins", {{0, -10, -10}, {0, 0, 1}}, 100, "Front", 9},
        {"oblique ray lands on the circle", {{0, 0, -10}, {0.5f, 0, 1}}, 100, "Circle", oblique},
        {"no depth component runs along xy", {{-5, 0, 0}, {1, 0, 0}}, 100, "Box", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit2D hit = physics().GetRayIntersection(c.ray, c.distance, LayerMask::Everything());
        EXPECT_EQ(NameOf(hit.collider), c.expected);
        if (hit) {
            EXPECT_NEAR(hit.distance, c.hitDistance, 1e-3f);
        }
    }
}

TEST_F(QueryTest, QueriesSeeTransformAndFieldChangesAtOnce)
{
    GameObject* box = runtime().Find("Box");
    auto* collider = box->GetComponent<BoxCollider2D>();
    GameObject* holder = Place("Holder", {50, 50});
    // Passing false keeps the local position (0, 0), so the box jumps to its new parent instead of
    // staying where it was.
    box->transform().SetParent(&holder->transform(), false); // now at (50, 50)
    EXPECT_EQ(NameOf(physics().OverlapPoint({50.5f, 50.5f})), "Box");
    EXPECT_EQ(NameOf(physics().OverlapPoint({0.5f, 0.5f})), "none");

    // Just the parent moves here; the collider's own local transform is untouched, yet its world
    // shape must follow.
    holder->transform().SetLocalPosition({60, 50, 0});
    EXPECT_EQ(NameOf(physics().OverlapPoint({60.5f, 50.5f})), "Box");

    // A field written directly is announced by FieldsChanged. The new width of 6 reaches from x =
    // 57 to 63, so 62.5 is a hit that the old box, ending at 61, would not give.
    collider->size = {6, 6};
    collider->FieldsChanged();
    EXPECT_EQ(NameOf(physics().OverlapPoint({62.5f, 50})), "Box");

    box->SetLayer(5);
    EXPECT_EQ(NameOf(physics().OverlapPoint({60, 50}, LayerMask::Only(0))), "none");
    EXPECT_EQ(NameOf(physics().OverlapPoint({60, 50}, LayerMask::Only(5))), "Box");

    collider->FieldsChanged();
    collider->SetEnabled(false); // leaves physics before its change is read
    EXPECT_EQ(NameOf(physics().OverlapPoint({60, 50})), "none");

    runtime().Find("Disabled")->GetComponent<BoxCollider2D>()->SetEnabled(true);
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, 20})), "Disabled");
    holder->SetActive(false);
    EXPECT_EQ(NameOf(physics().OverlapPoint({60, 50})), "none");
}

// The same box asked again after each change answers as a box asked the first time.
TEST_F(QueryTest, TheSameBoxAskedAgainSeesEveryChangeBetween)
{
    GameObject* box = runtime().Find("Box");
    auto* collider = box->GetComponent<BoxCollider2D>();
    GameObject* holder = Place("Holder", {0, 0});
    box->transform().SetParent(&holder->transform(), false);
    GameObject* shot = Place("Shot", {30, 0.5f});
    shot->AddComponent<CircleCollider2D>()->radius = 0.25f;
    auto* flying = shot->AddComponent<Rigidbody2D>();
    flying->velocity = {-50, 0}; // a unit a step
    flying->gravityScale = 0;
    // The steps build on each other: each change starts from the state the previous one left, so
    // their order matters. The lambdas capture by reference and run in the loop below, not while
    // the table is built.
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    const Step steps[] = {
        {"first asked", [] {}, {"Box"}},
        {"asked again", [] {}, {"Box"}},
        {"the parent moved",
         [&] {
             holder->transform().SetLocalPosition({-3, 0, 0});
         },
         {}},
        {"resized onto the box",
         [&] {
             // With the parent at x = -3, a width of 7 reaches from -6.5 to 0.5 and so back into
             // the asked square, which spans 0 to 1 on both axes.
             collider->size = {7, 1};
             collider->FieldsChanged();
         },
         {"Box"}},
        {"another layer", [&] { box->SetLayer(5); }, {}},
        {"back, disabled",
         [&] {
             box->SetLayer(0);
             collider->SetEnabled(false);
         },
         {}},
        {"enabled", [&] { collider->SetEnabled(true); }, {"Box"}},
        {"a shot flew in",
         [&] {
             // Thirty steps at one unit each bring the shot from x = 30 to 0, where its radius of
             // 0.25 overlaps the asked square. Its velocity is then cleared, since another step
             // would carry it to x = -1 and out again before the last question.
             StepPhysics(30);
             flying->velocity = {};
         },
         {"Box", "Shot"}},
        {"the box destroyed",
         [&] {
             runtime().Destroy(box);
             StepFrames(1);
         },
         {"Shot"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        std::vector<std::string> names;
        for (Collider2D* hit : physics().OverlapBox({0.5f, 0.5f}, {1, 1}, 0, LayerMask::Only(0)))
            names.push_back(NameOf(hit));
        EXPECT_EQ(names, step.expected);
    }
}

TEST_F(QueryTest, ReenabledColliderKeepsItsPlaceInTheOrder)
{
    auto* first = runtime().Find("First")->GetComponent<BoxCollider2D>();
    // Second answers while First is away, and First must take over again once enabled: its place
    // in the order survives being disabled.
    first->SetEnabled(false);
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, -10})), "Second");
    first->SetEnabled(true);
    EXPECT_EQ(NameOf(physics().OverlapPoint({0, -10})), "First");
}

TEST_F(QueryTest, BoundsFollowRotationAndScale)
{
    // x and y are the lowest corner. The 4 x 1 box turned by 90 degrees is 1 wide and 4 high, so
    // around (10, 0) it starts at (9.5, -2).
    Rect r = runtime().Find("Rotated")->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(r.x, 9.5f, 1e-4f);
    EXPECT_NEAR(r.y, -2, 1e-4f);
    EXPECT_NEAR(r.width, 1, 1e-4f);
    EXPECT_NEAR(r.height, 4, 1e-4f);
    Rect c = runtime().Find("Child")->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(c.x, 19, 1e-4f);
    EXPECT_NEAR(c.y, 1, 1e-4f);
    EXPECT_NEAR(c.width, 2, 1e-4f);
}

} // namespace
} // namespace Engine
