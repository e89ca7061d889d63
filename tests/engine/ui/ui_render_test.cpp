// What the canvas draws: drawing order, group opacity, masks clipping children, sliced corners.

#include "ui_fixture.h"

#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"

#include <cstdlib>

namespace Engine {
namespace {

using Testing::UiTest;

struct Pixel {
    int r, g, b;
};

class UiRenderTest : public UiTest {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(runtime().Service<Renderer>().UseSoftwareTarget(540, 960));
    }
    void Draw()
    {
        picture = runtime().Service<Renderer>().Capture();
        ASSERT_TRUE(picture);
    }
    // The pixel under a canvas point.
    Pixel At(Vec2 canvasPoint) const
    {
        Vec2 s = Screen(canvasPoint);
        int col = int(s.x), row = int(960 - s.y);
        const auto* p = static_cast<const Uint8*>(picture->pixels) + std::ptrdiff_t(row) * picture->pitch + col * 4;
        return {p[0], p[1], p[2]};
    }
    static bool Near(Pixel p, int r, int g, int b)
    {
        return std::abs(p.r - r) <= 3 && std::abs(p.g - g) <= 3 && std::abs(p.b - b) <= 3;
    }

    SurfacePtr picture;
};

TEST_F(UiRenderTest, LaterSiblingsDrawAboveAndGroupsFadeEverythingBeneath)
{
    auto* red = Panel("Red", nullptr, {}, {400, 400});
    red->color = {1, 0, 0, 1};
    auto* group = Element("Group", nullptr, {}, {400, 400})->gameObject().AddComponent<CanvasGroup>();
    auto* blue = Panel("Blue", &group->gameObject(), {100, 0}, {200, 400});
    blue->color = {0, 0, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At({-100, 0}), 255, 0, 0));
    EXPECT_TRUE(Near(At({100, 0}), 0, 0, 255));
    group->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(Near(At({100, 0}), 128, 0, 128));
    red->transform().SetAsLastSibling();
    Draw();
    EXPECT_TRUE(Near(At({100, 0}), 255, 0, 0));
}

TEST_F(UiRenderTest, MaskClipsItsChildrenAndNestedMasksIntersect)
{
    auto* outer = Panel("Outer", nullptr, {}, {400, 400});
    outer->color = {0, 0, 0, 1};
    outer->gameObject().AddComponent<Mask>();
    auto* inner = Panel("Inner", &outer->gameObject(), {200, 0}, {400, 200});
    inner->color = {0, 1, 0, 1};
    inner->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    auto* wide = Panel("Wide", &inner->gameObject(), {}, {1000, 1000});
    wide->color = {1, 1, 1, 1};
    auto* after = Panel("After", nullptr, {400, 400}, {100, 100}); // drawn after the masks: unclipped
    after->color = {1, 1, 0, 1};
    Draw();
    EXPECT_TRUE(Near(At({100, 0}), 255, 255, 255));  // inside both
    EXPECT_FALSE(Near(At({300, 0}), 255, 255, 255)); // inside inner, outside outer
    EXPECT_TRUE(Near(At({100, 150}), 0, 0, 0));      // inside outer only: outer's own graphic
    EXPECT_TRUE(Near(At({400, 400}), 255, 255, 0));
}

TEST_F(UiRenderTest, EachComponentDrawsAsWhatItIsWhateverSitsBesideIt)
{
    // Components of every kind side by side on one object, some switched off, in an order that
    // changes kind at every step.
    auto* red = Panel("Red", nullptr, {}, {400, 400});
    red->color = {1, 0, 0, 1};
    GameObject& object = red->gameObject();
    object.AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* off = object.AddComponent<CanvasGroup>();
    off->alpha = 0;
    off->SetEnabled(false);
    object.AddComponent<Mask>()->SetEnabled(false);
    auto* green = object.AddComponent<Image>();
    green->color = {0, 1, 0, 1};
    green->SetEnabled(false);
    auto* outside = Panel("Outside", &object, {400, 0}, {200, 200}); // beyond the switched-off mask
    outside->color = {0, 0, 1, 1};
    auto* noCanvas = Panel("NoCanvas", &object, {0, 300}, {100, 100});
    noCanvas->color = {1, 1, 1, 1};
    noCanvas->gameObject().AddComponent<Canvas>()->SetEnabled(false); // a switched-off canvas is no root
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 128, 0, 0));
    EXPECT_TRUE(Near(At({400, 0}), 0, 0, 128));
    EXPECT_TRUE(Near(At({0, 300}), 128, 128, 128));

    // The same types in another order on another object, the mask now on.
    auto* masked = Element("Masked", nullptr, {0, -600}, {200, 200});
    masked->gameObject().AddComponent<Mask>()->showMaskGraphic = false;
    auto* hidden = masked->gameObject().AddComponent<Image>();
    hidden->color = {1, 1, 1, 1};
    auto* wide = Panel("Wide", &masked->gameObject(), {}, {600, 100});
    wide->color = {0, 1, 0, 1};
    Draw();
    EXPECT_TRUE(Near(At({0, -600}), 0, 255, 0));
    EXPECT_TRUE(Near(At({0, -680}), 0, 0, 0));   // the mask's own graphic is not shown
    EXPECT_TRUE(Near(At({250, -600}), 0, 0, 0)); // clipped
}

TEST_F(UiRenderTest, RoundedCornersStayRoundWhenStretched)
{
    auto* bar = Panel("Bar", nullptr, {}, {1000, 200});
    bar->shape = SpriteShape::RoundedRect;
    bar->cornerRadius = 60;
    bar->color = {1, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Near(At({0, 0}), 255, 255, 255));
    EXPECT_TRUE(Near(At({480, 0}), 255, 255, 255));   // the straight end, between the corners
    EXPECT_FALSE(Near(At({496, 96}), 255, 255, 255)); // the very corner is cut away
    EXPECT_TRUE(Near(At({440, 60}), 255, 255, 255));  // inside the arc
}

} // namespace
} // namespace Engine
