/*
 * Runs colour tags through both conversions, to terminal escape codes and to plain text, then logs
 * three lines while a capture is alive and asks it for them by level.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(LogMarkupTest, ColourMarkupBecomesAnsiAndMalformedMarkupIsKept)
{
    struct Case {
        const char* in;
        const char* ansi;
        const char* plain;
    };
    // In the third row the inner close tag goes back to green, the enclosing colour, and only the
    // outermost one resets.
    const Case cases[] = {
        {"Action => <color=White>Save</Color>", "Action => \x1b[37mSave\x1b[0m", "Action => Save"},
        {"<color=red>a</color> b", "\x1b[31ma\x1b[0m b", "a b"},
        {"<color=green>x <color=red>y</color> z</color>", "\x1b[32mx \x1b[31my\x1b[32m z\x1b[0m", "x y z"},
        {"<color=red>never closed", "<color=red>never closed", "<color=red>never closed"},
        {"stray </color> tag", "stray </color> tag", "stray </color> tag"},
        {"a < b > c", "a < b > c", "a < b > c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkupToAnsi(c.in), c.ansi) << c.in;
        EXPECT_EQ(StripMarkup(c.in), c.plain) << c.in;
    }
}

TEST(LogCaptureTest, CapturesLinesWithTheirLevels)
{
    Log::SetTerminal(false);
    LogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "three"));
    // The text "two" was logged as a warning, so matching text at another level must not count.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "two"));
}

} // namespace
} // namespace Engine
