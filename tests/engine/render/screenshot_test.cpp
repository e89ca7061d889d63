// PNG screenshots: written, readable, showing the picture; failures named; the window back end
// letterboxes its content and reads back only the content.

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

TEST_F(ScreenshotTest, WindowLetterboxesTheContentAndReadsBackOnlyTheContent)
{
    std::string error;
    WindowOptions options;
    options.software = true;
    auto window = WindowTarget::Create(options, error);
    if (!window) GTEST_SKIP() << "no window with SDL_VIDEODRIVER=" << (getenv("SDL_VIDEODRIVER") ?: "") << ": " << error;
    SDL_SetWindowSize(window->window(), 1080, 960); // landscape: bars left and right
    WindowTarget* raw = window.get();
    renderer().SetTarget(std::move(window));
    AddSprite("Sprite", {1, 2, 0}, Red);

    SurfacePtr picture = renderer().Capture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    EXPECT_TRUE(PixelAt(*picture, camera->WorldToScreen({1, 2, 0})).Near(Rgba::Of(Red)));
    EXPECT_TRUE(PixelAt(*picture, {2, 2}).Near(Rgba::Of(Background))) << "the content's own corner, not a bar";

    // The middle of the window is the middle of the content; the bars lie outside it.
    Vec2 middle = raw->WindowToContent({540, 480});
    EXPECT_NEAR(middle.x, 270, 1);
    EXPECT_NEAR(middle.y, 480, 1);
    EXPECT_LT(raw->WindowToContent({100, 480}).x, 0);
}

} // namespace
} // namespace Engine
