// The shapes test component: what it draws, that its style changes stay inside its own drawing
// block, and that it draws on frames that ran no game update (paused, or nothing stepped yet).

#include "engine/render/render_fixture.h"

#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/core/content_root.h"
#include "engine/platform/engine_types.h"
#include "player/player_types.h"
#include "player/shapes_test.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Korvend::Player {
namespace {

using Engine::Color;
using Engine::Vec3;
using Engine::Testing::Rgba;
using ShapesTest = Korvend::Player::Test; // "Test" alone would be the test framework's base

// The three shapes each have their own colour, so a probe shows which shape covers a point: red
// for the outline, grey for the disc, green for the polygon.
constexpr Color Red{1, 0, 0, 1};
constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr Color Green{0, 1, 0, 1};

class ShapesTestTest : public Engine::Testing::RenderTest {
protected:
    // Only the disc follows `position`; the probes find the outline and the polygon around the
    // world origin wherever the object stands. Nothing can be probed until the test has called
    // Draw.
    ShapesTest* AddShapesTest(Vec3 position)
    {
        auto* object = Create("Shapes Test");
        object->transform().SetPosition(position);
        return object->AddComponent<ShapesTest>();
    }
    // Compares with a tolerance through Near, and uses EXPECT so that one wrong probe does not
    // hide the results of those after it.
    void ExpectColour(const char* what, Vec3 world, Color expected)
    {
        EXPECT_TRUE(ColorAt(world).Near(Rgba::Of(expected)))
            << what << ": got " << ColorAt(world) << ", want " << Rgba::Of(expected);
    }
};

TEST_F(ShapesTestTest, DrawsTheOutlineTheDiscOnItsObjectAndThePolygon)
{
    // Off the origin, so that the disc lies clear of the other two shapes and a grey pixel can
    // come from nothing else.
    AddShapesTest({2, -3, 0});
    StepFrames(1);
    Draw();
    struct Probe {
        const char* what;
        Vec3 world;
        Color expected;
    };
    const Probe probes[] = {
        {"outline, left edge", {-1.03f, 0, 0}, Red},
        {"outline, right edge below the polygon's notch", {1.03f, 0, 0}, Red},
        {"outline corner", {-1.04f, -1.04f, 0}, Red},
        {"outline stays thin: 0.1 world units, not pixels", {-1.2f, 0, 0}, Background},
        {"polygon over the square", {0, 0, 0}, Green},
        {"polygon's tip above the square", {-0.5f, 2, 0}, Green},
        {"polygon's notch", {0.6f, 2, 0}, Background},
        {"disc at the object", {2, -3, 0}, Grey},
        {"disc, just inside the default radius", {2, -2.05f, 0}, Grey},
        {"beyond the disc's radius", {2, -1.9f, 0}, Background},
    };
    for (const Probe& p : probes) ExpectColour(p.what, p.world, p.expected);
}

TEST_F(ShapesTestTest, ItsPixelStyleEndsWithItsBlock)
{
    AddShapesTest({0, 0, 0});
    Engine::ShapeDrawer& drawer = renderer().shapes();
    // A copy, not a reference: `drawer` is the live object, and a reference to its style would be
    // compared with itself below.
    const Engine::ShapeStyle before = drawer.style();
    // Counted from here, so blocks closed earlier do not matter; two drawings must then add
    // exactly two.
    const std::size_t closed = drawer.blocksClosed();
    Draw();
    Draw();
    EXPECT_EQ(drawer.blocksClosed(), closed + 2);
    EXPECT_FALSE(drawer.InBlock());
    EXPECT_EQ(drawer.style().thicknessSpace, before.thicknessSpace);
    EXPECT_EQ(drawer.style().lineGeometry, before.lineGeometry);
    EXPECT_EQ(drawer.style().thickness, before.thickness);
    // The second drawing still has its thin world-space outline.
    ExpectColour("outline after a second drawing", {-1.03f, 0, 0}, Red);
    ExpectColour("beside the outline after a second drawing", {-1.2f, 0, 0}, Background);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ShapesTestTest, DrawsOnFramesWithoutAnyUpdate)
{
    struct Case {
        const char* what;
        bool paused;
    };
    // The order matters: each case ends by stepping a frame, so only the first one can draw before
    // any frame has run.
    const Case cases[] = {
        {"drawn before any frame ran, never started", false},
        {"drawn on a paused frame", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* shapes = AddShapesTest({2, -3, 0});
        if (c.paused) {
            // With a time scale of 0 the three frames pass while game time stands still.
            runtime().time().timeScale = 0;
            StepFrames(3);
        }
        Draw();
        ExpectColour("disc", {2, -3, 0}, Grey);
        ExpectColour("polygon", {0, 0, 0}, Green);
        // Both cases share one runtime, so time runs again and the object is destroyed before the
        // next case adds its own.
        runtime().time().timeScale = 1;
        runtime().Destroy(&shapes->gameObject());
        StepFrames(1);
    }
}

TEST_F(ShapesTestTest, LoadsFromASceneByItsQualifiedName)
{
    Engine::Testing::TempDir content;
    // WriteFileBytes does not create parent folders, so the scene file could not be written
    // without this.
    std::filesystem::create_directories(content / "scenes");
    Engine::Testing::WriteFileBytes(content / "layers.json", R"({ "layers": ["Default"] })");
    Engine::Testing::WriteFileBytes(content / "build.json", R"({ "scenes": ["Shapes"] })");
    Engine::Testing::WriteFileBytes(content / "scenes/Shapes.json",
                                    R"({ "objects": [ { "name": "Shapes", "position": [2, -3, 0],
               "components": [ { "type": "Korvend.Player.Test" } ] } ] })");
    runtime().Service<Engine::ContentRoot>().SetPath(content.Path());
    Engine::SetupEngine(runtime());
    // The scene names its component by a string, so the type has to be registered before LoadScene
    // looks it up.
    RegisterPlayerTypes(runtime().Service<Engine::TypeRegistry>());
    ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Shapes"), nullptr);
    Engine::GameObject* loaded = runtime().Find("Shapes");
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->GetComponent<ShapesTest>(), nullptr);
    for (const auto& line : log().Lines()) EXPECT_NE(line.level, Engine::LogLevel::Error) << line.text;
}

} // namespace
} // namespace Korvend::Player
