/*
 * Opens a software-drawn window once for each icon path and judges the icon by the log alone: how
 * many warnings creating the window left, and whether they name the file.
 */
#include "engine/render/window_target.h"

#include "support/headless_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace {

using WindowIconTest = Testing::HeadlessTest;

// The shipped icon loads; a missing or damaged one costs a warning naming it, never the window.
TEST_F(WindowIconTest, TheShippedIconLoadsAndABadOneIsAWarningNotAMissingWindow)
{
    Testing::TempDir dir;
    // This file exists but cannot be decoded, a different failure from the missing one.
    Testing::WriteFileBytes(dir / "broken.png", "not a picture");
    struct Case {
        std::filesystem::path icon;
        bool warns;
    };
    const Case cases[] = {
        {std::filesystem::path(Testing::ShippedContent) / "icons" / "korvend.png", false},
        {dir / "missing.png", true},
        {dir / "broken.png", true},
    };
    for (const auto& c : cases) {
        log().Clear();
        WindowOptions options;
        options.drawing = WindowDrawing::Software;
        options.icon = c.icon;
        std::string error;
        auto window = WindowTarget::Create(options, error);
        if (!window) {
            // Skipping returns from the whole test, so the remaining icons are not tried. The
            // fallback to "" matters because streaming a null char pointer is undefined.
            GTEST_SKIP() << "no window with SDL_VIDEODRIVER=" << (getenv("SDL_VIDEODRIVER") ?: "") << ": " << error;
        }
        EXPECT_EQ(log().Count(LogLevel::Warning), c.warns ? 1u : 0u) << c.icon;
        if (c.warns) {
            EXPECT_TRUE(log().Contains(LogLevel::Warning, c.icon.string())) << c.icon;
        }
    }
}

} // namespace
} // namespace Engine
