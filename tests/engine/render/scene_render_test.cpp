// Small headless scenes drawn into the software target, checked by reading pixels: where each
// renderer shows its colour, where the background stays, and which of two overlapping sprites wins.

#include "render_fixture.h"

#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shape_textures.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::RenderTest;
using Testing::Rgba;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Yellow{1, 1, 0, 1};

struct Probe {
    const char* what;
    Vec3 world;
    Color expected;
};

class SceneRenderTest : public RenderTest {
protected:
    // Reads the picture kept by the last Draw, so a Draw has to come first. A point outside the
    // picture reads as -1 in each channel, which is far from the colours probed here, so a
    // misplaced probe fails. EXPECT instead of ASSERT lets the remaining probes report too.
    void ExpectProbes(const std::vector<Probe>& probes)
    {
        for (const Probe& p : probes)
            EXPECT_TRUE(ColorAt(p.world).Near(Rgba::Of(p.expected)))
                << p.what << " at (" << p.world.x << ", " << p.world.y << "): got " << ColorAt(p.world) << ", want "
                << Rgba::Of(p.expected);
    }
};

TEST_F(SceneRenderTest, SpritesShowTheirColourAtTheirPlaceAndTheBackgroundElsewhere)
{
    AddSprite("Square", {1, 2, 0}, Red);
    AddSprite("Circle", {-1, -2, 0}, Green, SpriteShape::Circle);
    // The corner arc has its centre at (0.7, 0.2) and radius 0.3. The probe at (0.98, 0.47) is
    // 0.39 from that centre: inside the 2 x 1 box, but cut away by the rounding.
    AddSprite("Rounded", {0, 0, 0}, Blue, SpriteShape::RoundedRect, {2, 1})->cornerRadius = 0.3f;
    AddSprite("Triangle", {1.5f, -3.5f, 0}, Yellow, SpriteShape::Triangle);
    // Turned by 45 degrees, the corners reach 0.71 along the axes while the sides stay 0.5 away
    // along the diagonals. A point 0.65 to the right is therefore covered, and (0.45, 0.45), 0.64
    // out on a diagonal, is bare, though an unturned square would cover it.
    AddSprite("Turned", {-1.5f, 3, 0}, Red)->transform().SetRotation(Quat::Euler(0, 0, 45));
    auto* parent = Create("Parent");
    parent->transform().SetPosition({-1.5f, -4, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    auto* child = Create("Scaled", parent);
    child->transform().SetLocalPosition({0.5f, 0, 0});
    child->AddComponent<SpriteRenderer>()->color = Green; // 1 x 1 local: 2 x 2 world, centred on (-0.5, -4)
    AddSprite("Disabled", {2, 4, 0}, Red)->SetEnabled(false);
    AddSprite("Inactive", {-2, 4, 0}, Red)->gameObject().SetActive(false);
    Draw();

    ExpectProbes({
        {"square centre", {1, 2, 0}, Red},
        {"square inner corner", {1.45f, 2.45f, 0}, Red},
        {"just right of the square", {1.56f, 2, 0}, RenderTest::Background},
        {"circle centre", {-1, -2, 0}, Green},
        {"circle edge, inside", {-1.45f, -2, 0}, Green},
        {"circle's box corner, outside the circle", {-1.45f, -2.45f, 0}, RenderTest::Background},
        {"rounded rect centre", {0, 0, 0}, Blue},
        {"rounded rect edge middle", {0.95f, 0, 0}, Blue},
        {"rounded rect cut corner", {0.98f, 0.47f, 0}, RenderTest::Background},
        {"triangle low middle", {1.5f, -3.8f, 0}, Yellow},
        {"triangle's box top corner", {1.1f, -3.1f, 0}, RenderTest::Background},
        {"turned square along its diagonal", {-1.5f + 0.65f, 3, 0}, Red},
        {"turned square's old corner", {-1.5f + 0.45f, 3 + 0.45f, 0}, RenderTest::Background},
        {"scaled child", {-0.5f + 0.9f, -4 + 0.9f, 0}, Green},
        {"outside the scaled child", {-0.5f + 1.1f, -4, 0}, RenderTest::Background},
        {"disabled sprite", {2, 4, 0}, RenderTest::Background},
        {"inactive sprite", {-2, 4, 0}, RenderTest::Background},
    });
}

TEST_F(SceneRenderTest, ShapeTexturesOfSizesNoLongerDrawnAreDropped)
{
    // A circle growing across the screen passes through many texture sizes; only what is still
    // drawn stays cached.
    SpriteRenderer* grower = AddSprite("Grower", {0, 0, 0}, Red, SpriteShape::Circle);
    AddSprite("Steady", {1.5f, 3, 0}, Green, SpriteShape::Circle);
    // Sides run from 0.1 to 4 units, 9.6 to 384 pixels, with a frame for each so that each size is
    // really drawn. Sizes left behind recently still have to be cached, hence the count above ten.
    for (int size = 1; size <= 40; ++size) {
        grower->size = {0.1f * float(size), 0.1f * float(size)};
        StepFrames(1);
    }
    ShapeTextures& shapes = *renderer().shapeTextures();
    EXPECT_GT(shapes.size(), 10u);
    // Textures of a few megabytes do not wait: a circle sweeping the screen keeps only its latest.
    for (float side = 3; side <= 10; side += 1) {
        grower->size = {side, side};
        StepFrames(1);
        EXPECT_LE(shapes.LargeCount(), 3u) << "at a side of " << side;
    }
    // Hidden, because a texture still being drawn would be kept and the count could not come down
    // to one. The frames that follow have to outlast the wait of the small textures as well.
    grower->gameObject().SetActive(false);
    StepFrames(700);
    EXPECT_EQ(shapes.size(), 1u) << "only the steady circle's texture is left";
    Draw();
    EXPECT_TRUE(ColorAt({1.5f, 3, 0}).Near(Rgba::Of(Green)));
}

TEST_F(SceneRenderTest, ASpriteBackAfterItsTextureWentOrOnANewTargetDrawsAfresh)
{
    // A sprite remembers the texture it drew with; that texture may go while it is hidden, and
    // with the target the whole cache goes.
    SpriteRenderer* big = AddSprite("Big", {0, 0, 0}, Red, SpriteShape::Circle, {4, 4});
    AddSprite("Small", {1.5f, 3, 0}, Green, SpriteShape::Circle, {0.5f, 0.5f});
    StepFrames(1);
    big->gameObject().SetActive(false);
    StepFrames(3); // a large texture goes after two frames unused
    EXPECT_EQ(renderer().shapeTextures()->LargeCount(), 0u);
    big->gameObject().SetActive(true);
    Draw();
    EXPECT_TRUE(ColorAt({0, 0, 0}).Near(Rgba::Of(Red))) << ColorAt({0, 0, 0});

    ASSERT_TRUE(renderer().UseSoftwareTarget());
    // The cache is fetched again after the switch because the earlier one went with its target.
    // Counting before the first picture on the new target makes the difference exactly what that
    // picture needs: one texture for Big and one for Small.
    const std::size_t before = renderer().shapeTextures()->GeneratedCount();
    Draw();
    EXPECT_EQ(renderer().shapeTextures()->GeneratedCount() - before, 2u) << "both made again for the new target";
    EXPECT_TRUE(ColorAt({0, 0, 0}).Near(Rgba::Of(Red))) << ColorAt({0, 0, 0});
    EXPECT_TRUE(ColorAt({1.5f, 3, 0}).Near(Rgba::Of(Green))) << ColorAt({1.5f, 3, 0});
}

TEST_F(SceneRenderTest, AShapeSweepingTheScreenMakesOneTextureNotOnePerFrame)
{
    // The scene loader's circle grows from a dot to far beyond the screen in half a second.
    SpriteRenderer* grower = AddSprite("Grower", {0, 0, 0}, Red, SpriteShape::Circle);
    grower->size = {3, 3};
    // This frame makes the texture for side 3 before the starting count is taken, so the check
    // below covers the sweep alone.
    StepFrames(1);
    ShapeTextures& shapes = *renderer().shapeTextures();
    std::size_t before = shapes.GeneratedCount();
    // Growing 15 percent a frame, the side takes 21 values from 3.2 to about 52.4 units, or 307 to
    // about 5030 pixels. One new texture at most may serve them all.
    for (float side = 3.2f; side <= 60; side *= 1.15f) {
        grower->size = {side, side};
        StepFrames(1);
    }
    EXPECT_LE(shapes.GeneratedCount() - before, 1u);
    Draw();
    EXPECT_TRUE(ColorAt({0, 0, 0}).Near(Rgba::Of(Red)));
}

TEST_F(SceneRenderTest, SortingOrderDecidesOverlapsAndTreeOrderBreaksTies)
{
    struct Case {
        int firstOrder, secondOrder;
        Color onTop;
    };
    // The first sprite (red) is created before the second (blue); both cover the origin.
    for (Case c : {Case{1, 0, Red}, Case{0, 1, Blue}, Case{0, 0, Blue}, Case{-5, -6, Red}}) {
        SCOPED_TRACE(::testing::Message() << "orders " << c.firstOrder << " and " << c.secondOrder);
        auto* first = AddSprite("First", {0, 0, 0}, Red, SpriteShape::Square, {1, 1}, c.firstOrder);
        auto* second = AddSprite("Second", {0.5f, 0, 0}, Blue, SpriteShape::Circle, {1, 1}, c.secondOrder);
        Draw();
        // The square covers x from -0.5 to 0.5 and the circle 0 to 1, so 0.2 lies in both, while
        // -0.4 and 0.9 lie in one each.
        ExpectProbes({{"overlap", {0.2f, 0, 0}, c.onTop},
                      {"first alone", {-0.4f, 0, 0}, Red},
                      {"second alone", {0.9f, 0, 0}, Blue}});
        // Leftovers would spoil later cases: the first case's red square of order 1 would cover
        // the third case's circle of order 0.
        runtime().Destroy(&first->gameObject());
        runtime().Destroy(&second->gameObject());
        StepFrames(1);
    }
}

// A row of forty sprites, each overlapping the next: where two overlap, the one drawn later shows,
// whether a few orders repeat, every order differs, or the tree is in order already.
TEST_F(SceneRenderTest, ManySpritesDrawByOrderWithTreeOrderKeptWithinAnOrder)
{
    struct Case {
        const char* name;
        int (*order)(int);
    };
    // The first formula works from left to right and gives successive pairs the orders -2, 0, 2,
    // -1, 1, then repeats: for i = 6, 6 / 2 * 7 is 21, 21 % 5 is 1, and minus 2 makes -1. The
    // second runs from 40 down to 1, the reverse of tree order. The third rises from 0 to 9 in
    // runs of four.
    const Case cases[] = {
        {"five orders, interleaved, in pairs", [](int i) { return i / 2 * 7 % 5 - 2; }},
        {"forty orders, falling", [](int i) { return 40 - i; }},
        {"in order already", [](int i) { return i / 4; }},
    };
    constexpr int Count = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SpriteRenderer*> sprites;
        for (int i = 0; i < Count; ++i)
            sprites.push_back(AddSprite("S" + std::to_string(i), {-2 + 0.1f * float(i), 0, 0}, i % 2 ? Blue : Red,
                                        SpriteShape::Square, {0.2f, 0.2f}, c.order(i)));
        Draw();
        for (int i = 0; i + 1 < Count; ++i) {
            // Equal orders go to the later sprite, hence >=. In the first case sprite 5 has order
            // 2 and sprite 6 has -1, so 5 stays on top and its odd index means blue.
            bool nextOnTop = c.order(i + 1) >= c.order(i);
            Color want = (nextOnTop ? i + 1 : i) % 2 ? Blue : Red;
            // The point is 0.05 from the centres of both neighbours and 0.15 from the next ones
            // out, whose half width is 0.1. Exactly two sprites compete for this pixel.
            EXPECT_TRUE(ColorAt({-2 + 0.1f * float(i) + 0.05f, 0, 0}).Near(Rgba::Of(want)))
                << "between " << i << " and " << i + 1;
        }
        for (SpriteRenderer* s : sprites) runtime().Destroy(&s->gameObject());
        StepFrames(1);
    }
}

TEST_F(SceneRenderTest, MeshesAndLinesDrawInTheirColours)
{
    auto* quad = Create("Quad");
    quad->transform().SetPosition({-1, 3, 0});
    auto* mesh = quad->AddComponent<MeshRenderer>();
    mesh->color = Yellow;
    mesh->size = {1, 0.5f};

    auto* beam = Create("Beam")->AddComponent<LineRenderer>();
    beam->positions = {{-2, -3, 0}, {2, -3, 0}};
    // The colour blends over 4 units, so a probe 0.02 from an end is off by half a percent, about
    // 1 level in 255, which the tolerance of 3 absorbs.
    beam->SetColors(Red, Blue);
    beam->width = 0.2f;

    auto* local = Create("Local line");
    local->transform().SetPosition({0, 1, 0});
    auto* bent = local->AddComponent<LineRenderer>();
    // The points now count from the object at (0, 1), so the legs run from (0, 1) to (1, 1) to (1,
    // 2) in the world. Read as world points, the first leg would cross (0.5, 0), which is probed
    // as background.
    bent->useWorldSpace = false;
    bent->positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    bent->SetColors(Green, Green);
    Draw();

    ExpectProbes({
        {"quad", {-1, 3, 0}, Yellow},
        {"beyond the quad's half height", {-1, 3.3f, 0}, RenderTest::Background},
        {"line start", {-1.98f, -3, 0}, Red},
        {"line end", {1.98f, -3, 0}, Blue},
        {"beside the line", {0, -3.15f, 0}, RenderTest::Background},
        {"local line first leg, moved with its object", {0.5f, 1, 0}, Green},
        {"local line second leg", {1, 1.5f, 0}, Green},
        {"the local points taken as world points", {0.5f, 0, 0}, RenderTest::Background},
    });
    // Halfway along, the colour is halfway between.
    Rgba middle = ColorAt({0, -3, 0});
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
}

TEST_F(SceneRenderTest, ScreenOverlaysDrawAboveTheWorldUntilRemoved)
{
    AddSprite("Front", {0, 0, 0}, Red, SpriteShape::Square, {2, 2}, 1000);
    std::vector<std::string> calls;
    // Added first but with the higher number, so the expected calls show that the number decides,
    // not the order of adding.
    int late = renderer().AddOverlay([&](Painter&) { calls.push_back("late"); }, 10);
    int panel = renderer().AddOverlay(
        [&](Painter& p) {
            calls.push_back("panel");
            p.FillRect({270, 480, 30, 30}, Green); // screen pixels, from the centre up and right
        },
        0);
    Draw();
    EXPECT_EQ(calls, (std::vector<std::string>{"panel", "late"}));
    // At 96 pixels per unit this point is 9.6 pixels into the 30 pixel overlay square. The next
    // one lies off it and shows the sprite, whose order of 1000 does not lift it above the
    // overlay.
    EXPECT_TRUE(ColorAt({0.1f, 0.1f, 0}).Near(Rgba::Of(Green)));
    EXPECT_TRUE(ColorAt({-0.1f, -0.1f, 0}).Near(Rgba::Of(Red)));

    renderer().RemoveOverlay(panel);
    renderer().RemoveOverlay(late);
    Draw();
    EXPECT_TRUE(ColorAt({0.1f, 0.1f, 0}).Near(Rgba::Of(Red)));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SceneRenderTest, WithoutACameraOnlyTheOverlayIsDrawn)
{
    AddSprite("Sprite", {0, 0, 0}, Red, SpriteShape::Square, {4, 4});
    renderer().AddOverlay([](Painter& p) { p.FillRect({0, 0, 10, 10}, Green); });
    // ColorAt maps world points through this camera, so the checks below give PixelAt screen
    // pixels instead.
    runtime().Destroy(&camera->gameObject());
    StepFrames(1);
    Draw();
    // The background colour belongs to the camera. Without one the picture stays black here,
    // although the sprite would cover this point.
    EXPECT_TRUE(Testing::PixelAt(*picture, {270, 480}).Near({0, 0, 0}));
    EXPECT_TRUE(Testing::PixelAt(*picture, {5, 5}).Near(Rgba::Of(Green)));
    // The fixture's pointer still refers to the destroyed component, so it is cleared.
    camera = nullptr;
}

} // namespace
} // namespace Engine
