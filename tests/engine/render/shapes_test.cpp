// Immediate-mode shapes: what the shapes test scene draws, and drawing blocks that always close.

#include "render_fixture.h"

#include "engine/render/shape_drawer.h"

#include <functional>
#include <stdexcept>

namespace Engine {
namespace {

using Testing::RenderTest;
using Testing::Rgba;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr Color Green{0, 1, 0, 1};

// Draws whatever its test gives it.
class ShapesProbe : public Component, public IDrawShapes {
    KORVEND_COMPONENT(ShapesProbe)
public:
    // Has to be set before a picture is drawn: DrawShapes calls it without a check, and an empty
    // std::function throws when called.
    std::function<void(ShapeDrawer&, Transform&)> draw;
    int order = 0;
    void DrawShapes(ShapeDrawer& d) override { draw(d, transform()); }
    int ShapesSortingOrder() const override { return order; }
};

class ShapesTest : public RenderTest {
protected:
    // The function is stored here and runs later, when a picture is drawn, so whatever it captures
    // by reference has to live until then.
    ShapesProbe* AddShapes(const char* name, Vec3 position, std::function<void(ShapeDrawer&, Transform&)> draw)
    {
        auto* object = Create(name);
        object->transform().SetPosition(position);
        auto* probe = object->AddComponent<ShapesProbe>();
        probe->draw = std::move(draw);
        return probe;
    }
};

TEST_F(ShapesTest, PolylineDiscAndConcavePolygonOfTheShapesTestScene)
{
    AddShapes("Shapes", {2, -3, 0}, [](ShapeDrawer& draw, Transform& t) {
        auto block = draw.Begin();
        const PolylinePoint square[] = {{{-1, -1, 0}}, {{-1, 1, 0}}, {{1, 1, 0}}, {{1, -1, 0}}};
        // These are world coordinates, not moved by the object at (2, -3). Of the width of 0.1,
        // half lies outside the square, so the outline reaches 1.05. The probe at (-1.04, -1.04)
        // is 0.057 from the corner point, where a round or bevelled join would miss it and a
        // mitred one covers it.
        draw.Polyline(square, true, 0.1f, Red);
        draw.Disc(t.position(), t.rotation(), Grey);
        draw.style().lineGeometry = LineGeometry::Volumetric3D;
        draw.style().thicknessSpace = ThicknessSpace::Pixels;
        draw.style().thickness = 4;
        // The top edge falls from (-1, 3) to (1, 1) along y = 2 - x. At x = -0.5 it is at 2.5, so
        // the probe at y = 2 is green; at x = 0.6 it is at 1.4, so the probe at y = 2 shows the
        // background.
        const Vec2 arrow[] = {{-1, -1}, {-1, 3}, {1, 1}, {1, -1}};
        draw.Polygon(arrow, Green);
    });
    Draw();
    struct Probe {
        const char* what;
        Vec3 world;
        Color expected;
    };
    const Probe probes[] = {
        {"outline left edge, outside the polygon", {-1.03f, 0, 0}, Red},
        {"outline right edge, outside the polygon", {1.03f, 0, 0}, Red},
        {"outline bottom corner, mitred", {-1.04f, -1.04f, 0}, Red},
        {"inside the outline, under the polygon", {0, 0, 0}, Green},
        {"polygon above the outline", {-0.5f, 2, 0}, Green},
        {"polygon's notch", {0.6f, 2, 0}, RenderTest::Background},
        {"disc centre", {2, -3, 0}, Grey},
        {"disc rim, inside", {2, -2.05f, 0}, Grey},
        {"beyond the disc's default radius", {2, -1.9f, 0}, RenderTest::Background},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(ColorAt(p.world).Near(Rgba::Of(p.expected)))
            << p.what << ": got " << ColorAt(p.world) << ", want " << Rgba::Of(p.expected);
}

TEST_F(ShapesTest, DrawingBlockClosesAndHandsOverItsShapesWhenAStepFails)
{
    // A failing step either throws or asks its caller to return early.
    struct Case {
        const char* how;
        std::function<bool()> fail;
    };
    // Both ways leave the drawing function while its block is open, so closing rests on the block
    // object's destructor.
    for (const Case& c : {Case{"a throw", []() -> bool { throw std::runtime_error("step broke"); }},
                          Case{"an early return", [] { return true; }}}) {
        SCOPED_TRACE(c.how);
        log().Clear();
        ShapeDrawer& drawer = renderer().shapes();
        std::size_t closed = drawer.blocksClosed();
        float thicknessBefore = drawer.style().thickness;
        bool inBlockDuringDraw = false;
        auto* failing = AddShapes("Failing", {0, 0, 0}, [&](ShapeDrawer& draw, Transform&) {
            auto block = draw.Begin();
            inBlockDuringDraw = draw.InBlock();
            draw.style().thickness = 9;
            draw.Disc({-1, 0, 0}, 0.5f, Red);
            if (c.fail()) return;
            draw.Disc({1, 0, 0}, 0.5f, Red);
        });
        // Drawn after the failing one: the frame goes on.
        auto* next = AddShapes("Next", {0, 0, 0}, [](ShapeDrawer& draw, Transform&) {
            auto block = draw.Begin();
            draw.Disc({0, 2, 0}, 0.5f, Green);
        });
        next->order = 1;
        Draw();

        EXPECT_TRUE(inBlockDuringDraw);
        EXPECT_FALSE(drawer.InBlock());
        // One block belongs to the failing object and one to the next, each drawn once in the
        // picture.
        EXPECT_EQ(drawer.blocksClosed(), closed + 2);
        EXPECT_EQ(drawer.style().thickness, thicknessBefore) << "style changes end with their block";
        EXPECT_TRUE(ColorAt({-1, 0, 0}).Near(Rgba::Of(Red))) << "shapes drawn before the failure are shown";
        EXPECT_TRUE(ColorAt({1, 0, 0}).Near(Rgba::Of(RenderTest::Background)));
        EXPECT_TRUE(ColorAt({0, 2, 0}).Near(Rgba::Of(Green)));
        // A throw is logged with the object's name, while an early return is a normal end and
        // leaves no error. Clearing the log at the top of the loop keeps the first case's error
        // out of the second's count.
        if (std::string(c.how) == "a throw") EXPECT_TRUE(log().Contains(LogLevel::Error, "Failing"));
        else EXPECT_EQ(log().Count(LogLevel::Error), 0u);

        // The failing function refers to locals of this loop pass, so its object has to go before
        // they do. Left in place, it would also close a further block in the next case.
        runtime().Destroy(&failing->gameObject());
        runtime().Destroy(&next->gameObject());
        StepFrames(1);
    }
}

TEST_F(ShapesTest, ShapesOutsideABlockAreSkippedWithOneError)
{
    AddShapes("Careless", {0, 0, 0}, [](ShapeDrawer& draw, Transform&) { draw.Disc({0, 0, 0}, 1, Red); });
    Draw();
    // The second picture repeats the mistake, so a count of one shows that the error is not logged
    // again for each frame.
    Draw();
    EXPECT_TRUE(ColorAt({0, 0, 0}).Near(Rgba::Of(RenderTest::Background)));
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Careless"));
}

} // namespace
} // namespace Engine
