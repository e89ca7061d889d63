// PNG screenshots: written, readable, showing the picture; failures named; the window back end
// letterboxes its content and reads back only the content, whichever way it draws.

#include "render_fixture.h"

#include "engine/render/window_target.h"
#include "support/temp_dir.h"

#include <SDL_image.h>

#include <filesystem>

namespace Engine {
namespace {

using Testing::PixelAt;
using Testing::RenderTest;
using Testing::Rgba;

constexpr Color Red{1, 0, 0, 1};

class ScreenshotTest : public RenderTest {
protected:
    Testing::TempDir dir{"korvend-render"};

    // The PNG read back, RGBA32.
    SurfacePtr Load(const std::filesystem::path& file)
    {
        SurfacePtr loaded(IMG_Load(file.c_str()));
        if (!loaded) return nullptr;
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
};

TEST_F(ScreenshotTest, SavedScreenshotIsAReadablePngOfTheFrame)
{
    AddSprite("Sprite", {1, 2, 0}, Red);
    auto file = dir / "shots" / "frame.png"; // the folder is made
    ASSERT_TRUE(renderer().SaveScreenshot(file));
    SurfacePtr png = Load(file);
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 540);
    EXPECT_EQ(png->h, 960);
    EXPECT_TRUE(PixelAt(*png, camera->WorldToScreen({1, 2, 0})).Near(Rgba::Of(Red)));
    EXPECT_TRUE(PixelAt(*png, camera->WorldToScreen({-1, -2, 0})).Near(Rgba::Of(Background)));
}

TEST_F(ScreenshotTest, RequestedScreenshotIsWrittenByTheNextFrame)
{
    AddSprite("Sprite", {0, 0, 0}, Red);
    auto file = dir / "next.png";
    renderer().RequestScreenshot(file);
    EXPECT_FALSE(std::filesystem::exists(file));
    StepFrames(1);
    SurfacePtr png = Load(file);
    ASSERT_TRUE(png);
    EXPECT_TRUE(PixelAt(*png, {270, 480}).Near(Rgba::Of(Red)));
}

TEST_F(ScreenshotTest, FailuresNameTheFileAndReturnFalse)
{
    Testing::WriteFileBytes(dir / "plain-file", "not a folder");
    auto blocked = dir / "plain-file" / "shot.png";
    EXPECT_FALSE(renderer().SaveScreenshot(blocked));
    EXPECT_TRUE(log().Contains(LogLevel::Error, blocked.string()));

    log().Clear();
    renderer().SetTarget(nullptr);
    EXPECT_FALSE(renderer().SaveScreenshot(dir / "none.png"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no render target"));
    EXPECT_FALSE(std::filesystem::exists(dir / "none.png"));
}

// Both ways of drawing into a window: the same content, letterboxed the same way, and what the
// window shows after Present is that content (the software way streams it in there).
TEST_F(ScreenshotTest, WindowLetterboxesTheContentAndReadsBackOnlyTheContent)
{
    AddSprite("Sprite", {1, 2, 0}, Red);
    for (WindowDrawing drawing : {WindowDrawing::Software, WindowDrawing::Gpu}) {
        SCOPED_TRACE(drawing == WindowDrawing::Software ? "software" : "gpu");
        std::string error;
        WindowOptions options;
        options.drawing = drawing;
        auto window = WindowTarget::Create(options, error);
        if (!window)
            GTEST_SKIP() << "no window with SDL_VIDEODRIVER=" << (getenv("SDL_VIDEODRIVER") ?: "") << ": " << error;
        EXPECT_EQ(window->drawsItself(), drawing == WindowDrawing::Software) << window->Describe();
        EXPECT_EQ(window->canvas() != nullptr, window->drawsItself());
        SDL_SetWindowSize(window->window(), 1080, 960); // landscape: bars left and right
        WindowTarget* raw = window.get();
        renderer().SetTarget(std::move(window));

        SurfacePtr captured = renderer().Capture();
        ASSERT_TRUE(captured);
        EXPECT_EQ(captured->w, 540);
        EXPECT_EQ(captured->h, 960);
        EXPECT_TRUE(PixelAt(*captured, camera->WorldToScreen({1, 2, 0})).Near(Rgba::Of(Red)));
        EXPECT_TRUE(PixelAt(*captured, {2, 2}).Near(Rgba::Of(Background))) << "the content's own corner, not a bar";

        // The middle of the window is the middle of the content; the bars lie outside it.
        Vec2 middle = raw->WindowToContent({540, 480});
        EXPECT_NEAR(middle.x, 270, 1);
        EXPECT_NEAR(middle.y, 480, 1);
        EXPECT_LT(raw->WindowToContent({100, 480}).x, 0);

        StepFrames(1);
        SDL_Surface* shown = SDL_GetWindowSurface(raw->window());
        ASSERT_TRUE(shown) << SDL_GetError();
        SurfacePtr seen(SDL_ConvertSurfaceFormat(shown, SDL_PIXELFORMAT_RGBA32, 0));
        ASSERT_TRUE(seen);
        Vec2 sprite = camera->WorldToScreen({1, 2, 0});
        EXPECT_TRUE(PixelAt(*seen, {sprite.x + 270, sprite.y}).Near(Rgba::Of(Red)))
            << PixelAt(*seen, {sprite.x + 270, sprite.y});
        EXPECT_TRUE(PixelAt(*seen, {272, 2}).Near(Rgba::Of(Background)));
        EXPECT_TRUE(PixelAt(*seen, {100, 480}).Near(Rgba::Of({0, 0, 0, 1}))) << "a bar";
        renderer().SetTarget(nullptr);
    }
}

TEST(WindowDrawingTest, NamesOfTheOption)
{
    EXPECT_EQ(ParseWindowDrawing("auto"), WindowDrawing::Auto);
    EXPECT_EQ(ParseWindowDrawing("software"), WindowDrawing::Software);
    EXPECT_EQ(ParseWindowDrawing("gpu"), WindowDrawing::Gpu);
    EXPECT_EQ(ParseWindowDrawing("GPU"), std::nullopt);
    EXPECT_EQ(ParseWindowDrawing(""), std::nullopt);
}

} // namespace
} // namespace Engine
