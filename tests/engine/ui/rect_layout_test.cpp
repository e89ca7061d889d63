// Rectangles from anchors, pivot, anchored position and size; canvas scaling; scale and rotation.

#include "ui_fixture.h"

#include "engine/render/renderer.h"

#include <cmath>

namespace Engine {
namespace {

using Testing::UiTest;

// Each side is checked on its own, so a failure names the case and shows which of the four values
// is off. The tolerance of 0.01 pixel absorbs float rounding only.
void ExpectRect(Rect actual, Rect expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // The origin is the lower left corner, with y growing upward.
    Rect screen; // on the 540 x 960 screen (half a pixel per canvas unit)
};

class RectLayoutTest : public UiTest {};

TEST_F(RectLayoutTest, ScreenRectFollowsAnchorsPivotAndSize)
{
    // Each expected rectangle follows one sum: the anchor point plus the anchored position, less
    // the pivot's share of the size, then halved into pixels. For "centred, moved" that is x = 540
    // + 100 - 100 = 540 and y = 960 - 40 - 50 = 870, giving 270 and 435. On a stretched axis
    // sizeDelta is added to the anchor span, so an inset of -100 leaves 1080 - 100 = 980 units, or
    // 490 pixels.
    const RectCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {220, 455, 100, 50}},
        {"centred, moved", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, -40}, {200, 100}, {270, 435, 100, 50}},
        {"pivot at a corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {200, 100}, {270, 480, 100, 50}},
        {"stretched over the screen", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
        {"stretched with an inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {25, 50, 490, 860}},
        {"stretched, pivot ignored for size", {0, 0}, {1, 1}, {0, 1}, {0, 0}, {-100, 0}, {0, 0, 490, 960}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {10, 920, 50, 25}},
        {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 100}, {485, 5, 50, 50}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 200}, {0, 860, 540, 100}},
        {"left column", {0, 0}, {0, 1}, {0, .5f}, {40, 0}, {300, -400}, {20, 100, 150, 760}},
    };
    for (const RectCase& c : cases) {
        RectTransform* r = Element(c.name, nullptr, c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
        ExpectRect(r->ScreenRect(), c.screen, c.name);
        // The element's own size stays in canvas units, which is twice the pixel width at the
        // scale of 0.5.
        EXPECT_NEAR(r->size().x, c.screen.width * 2, 0.01f) << c.name;
    }
}

TEST_F(RectLayoutTest, ChildrenLayOutInTheirParentsRectangle)
{
    RectTransform* panel = Element("Panel", nullptr, {100, 0}, {400, 400});
    // The anchors cover the lower left half of each panel side, so the 400 unit panel gives 200
    // units, or 100 pixels, starting at the panel's own corner.
    RectTransform* quarter = Element("Quarter", &panel->gameObject(), {}, {0, 0}, {0, 0}, {.5f, .5f});
    RectTransform* inset = Element("Inset", &quarter->gameObject(), {}, {-20, -20}, {0, 0}, {1, 1});
    ExpectRect(quarter->ScreenRect(), {220, 380, 100, 100}, "quarter");
    ExpectRect(inset->ScreenRect(), {225, 385, 90, 90}, "inset");
    panel->sizeDelta = {800, 400}; // children follow at once
    ExpectRect(quarter->ScreenRect(), {120, 380, 200, 100}, "quarter of the wider panel");
}

TEST_F(RectLayoutTest, LocalScaleAndZRotationOfTheTransformApply)
{
    // Scaling by 2 about the centred pivot makes the box 200 x 100 pixels, from 270 - 100 = 170.
    // The child's offset of 50 units doubles too, so its centre lies 50 pixels right of the box
    // centre, at 320.
    RectTransform* r = Element("Box", nullptr, {0, 0}, {200, 100});
    RectTransform* child = Element("Child", &r->gameObject(), {50, 0}, {20, 20});
    r->transform().SetLocalScale({2, 2, 1});
    ExpectRect(r->ScreenRect(), {170, 430, 200, 100}, "scaled");
    ExpectRect(child->ScreenRect(), {310, 470, 20, 20}, "child of the scaled box");
    // The quarter turn is counterclockwise: the child's offset of 50 pixels to the right becomes
    // 50 upward, which puts its centre at (270, 530). That same point must map back to the child's
    // local origin.
    r->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    ExpectRect(r->ScreenRect(), {220, 380, 100, 200}, "turned a quarter");
    ExpectRect(child->ScreenRect(), {260, 520, 20, 20}, "child turned with it");
    Vec2 local;
    ASSERT_TRUE(child->ScreenToLocal({270, 530}, local));
    EXPECT_NEAR(local.x, 0, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsKeepsStretchedAnchors)
{
    RectTransform* r = Element("Bar", nullptr, {}, {-100, 50}, {0, .5f}, {1, .5f});
    // Axis 0 is horizontal and 1 vertical. The horizontal anchors span 1080 units, so a width of
    // 600 is stored as 600 - 1080 = -480. The vertical anchors meet in one point, so 80 is stored
    // as it is.
    r->SetSizeWithCurrentAnchors(0, 600);
    r->SetSizeWithCurrentAnchors(1, 80);
    EXPECT_EQ(r->sizeDelta, (Vec2{-480, 80}));
    EXPECT_NEAR(r->size().x, 600, 0.01f);
}

TEST(CanvasScale, MatchesWidthHeightOrABlendInLogSpace)
{
    struct Case {
        Vec2 screen;
        float match, scale;
    } cases[] = {
        {{540, 960}, 0, 0.5f},      {{540, 960}, 1, 0.5f},       {{1080, 1080}, 0, 1.0f},
        {{1080, 1080}, 1, 0.5625f}, {{1080, 1080}, 0.5f, 0.75f}, {{2160, 3840}, 0.3f, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaleFactor(c.screen, {1080, 1920}, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(RectLayoutTest, CanvasFillsTheScreenItDrawsOn)
{
    ASSERT_TRUE(runtime().Service<Renderer>().UseSoftwareTarget(1080, 1080));
    canvas->matchWidthOrHeight = 0.5f;
    RectTransform* full = Element("Full", nullptr, {}, {0, 0}, {0, 0}, {1, 1});
    EXPECT_NEAR(canvas->scaleFactor(), 0.75f, 1e-4f);
    // 1080 pixels at 0.75 per unit make 1440 canvas units.
    EXPECT_NEAR(full->size().x, 1440, 0.05f);
    ExpectRect(full->ScreenRect(), {0, 0, 1080, 1080}, "full");
}

} // namespace
} // namespace Engine
