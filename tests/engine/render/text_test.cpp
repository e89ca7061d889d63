// World texts: rasterised once per change, tinted by their colour, and skipped (never a crash) when
// their font is missing.

#include "render_fixture.h"

#include "engine/render/world_text.h"

#include <functional>

namespace Engine {
namespace {

using Testing::RenderTest;
using Testing::Rgba;

// AnyPixelNear searches `picture`, which Draw() fills, so a test calls Draw() after its last
// change and before looking for a colour.
class TextTest : public RenderTest {
protected:
    WorldText* AddText(const char* name, std::string text, Vec3 position = {0, 0, 0})
    {
        auto* object = Create(name);
        object->transform().SetPosition(position);
        auto* t = object->AddComponent<WorldText>();
        t->text = std::move(text);
        return t;
    }
    // Whether any pixel of the box around `world` (half size in world units) is near `color`.
    bool AnyPixelNear(Vec3 world, float half, Color color)
    {
        // Both corners go through the camera, so `half` stays in world units at any zoom: with
        // orthographicSize 5 on a picture 960 pixels high a unit is 96 pixels, and half 0.4 scans
        // about 77 pixels each way. The loops need `lo` left of and below `hi`, as an unturned
        // camera gives; otherwise they visit nothing and the answer is false.
        Vec2 lo = camera->WorldToScreen(world - Vec3{half, half, 0}),
             hi = camera->WorldToScreen(world + Vec3{half, half, 0});
        for (float x = lo.x; x < hi.x; x += 1)
            for (float y = lo.y; y < hi.y; y += 1)
                if (Testing::PixelAt(*picture, {x, y}).Near(Rgba::Of(color), 8)) return true;
        return false;
    }
};

TEST_F(TextTest, TextIsRasterisedOnlyWhenItsTextFontOrSizeChanges)
{
    WorldText* text = AddText("Power", "+8");
    auto rasterised = [&] { return renderer().texts()->RasterisedCount(); };
    struct Step {
        const char* change;
        std::function<void()> apply;
        // Running total since the test began, not the number added by this step.
        std::size_t expected;
    };
    // The steps build on one another, so their order matters: each keeps what the earlier ones
    // set. Colour and object scale leave the total at 1, while the camera zoom raises it from 4 to
    // 5 although the text itself is untouched.
    const Step steps[] = {
        {"first frame", [] {}, 1},
        {"nothing", [] {}, 1},
        {"the same text again", [&] { text->text = "+8"; }, 1},
        {"colour",
         [&] {
             text->color = {1, 0, 0, 1};
         },
         1},
        {"object scale",
         [&] {
             text->transform().SetLocalScale({1.5f, 1.5f, 1});
         },
         1},
        {"text", [&] { text->text = "+16"; }, 2},
        {"font size", [&] { text->fontSize = 0.8f; }, 3},
        {"font", [&] { text->font = "fonts/DejaVuSans-Bold.ttf"; }, 4},
        {"camera zoom (pixel size)", [&] { camera->orthographicSize = 4; }, 5},
        {"nothing after the changes", [] {}, 5},
    };
    for (const Step& s : steps) {
        s.apply();
        // Two frames, so that a text rasterised afresh every frame would overshoot the total even
        // where one new picture is expected.
        StepFrames(2);
        EXPECT_EQ(rasterised(), s.expected) << "after a change of " << s.change;
    }
    // A second text like the first shares its picture.
    WorldText* twin = AddText("Twin", "+16", {1, 1, 0});
    // Text, font and size must all equal the first text's final state for the picture to be
    // shared; colour and position differ on purpose, as neither may cost a sixth rasterising.
    twin->font = text->font;
    twin->fontSize = text->fontSize;
    twin->color = {0, 1, 0, 1};
    StepFrames(2);
    EXPECT_EQ(rasterised(), 5u);
}

TEST_F(TextTest, ATextDrawnAllAlongStaysCachedAndOneLongGoneIsRasterisedAgainOnItsReturn)
{
    WorldText* kept = AddText("Kept", "12");
    WorldText* gone = AddText("Gone", "34", {0, 2, 0});
    auto rasterised = [&] { return renderer().texts()->RasterisedCount(); };
    StepFrames(2);
    ASSERT_EQ(rasterised(), 2u);

    // The object lives on but is not drawn, so its cached picture goes unused while "12" is used
    // in every frame.
    gone->gameObject().SetActive(false);
    StepFrames(400); // long past the time an unused text is kept
    EXPECT_EQ(rasterised(), 2u) << "a text drawn every frame was dropped";
    EXPECT_EQ(renderer().texts()->size(), 1u) << "the text no longer drawn was kept";

    gone->gameObject().SetActive(true);
    Draw();
    EXPECT_EQ(rasterised(), 3u) << "the returning text was not rasterised again";
    EXPECT_TRUE(AnyPixelNear({0, 2, 0}, 0.3f, Color::White())) << "the returning text is not drawn";

    // Back to an earlier text that is still kept: found, not rasterised.
    kept->text = "56";
    StepFrames(2);
    // "56" was the third text's successor, number four; "12" went unused for only two frames, so
    // returning to it adds nothing.
    kept->text = "12";
    StepFrames(2);
    EXPECT_EQ(rasterised(), 4u);
}

TEST_F(TextTest, TextIsDrawnInItsColourAroundItsObject)
{
    WorldText* text = AddText("Label", "MMM", {1, -2, 0});
    text->fontSize = 1;
    text->color = {1, 0, 0, 1};
    Draw();
    EXPECT_TRUE(AnyPixelNear({1, -2, 0}, 0.4f, text->color));
    // A box far from the text, to show that the match above comes from the letters and not from
    // the background.
    EXPECT_FALSE(AnyPixelNear({-1.5f, 2, 0}, 0.4f, text->color));

    text->color = {0, 0, 1, 1};
    Draw();
    EXPECT_TRUE(AnyPixelNear({1, -2, 0}, 0.4f, text->color));
    EXPECT_FALSE(AnyPixelNear({1, -2, 0}, 0.4f, {1, 0, 0, 1}));

    // Left alignment starts the text at the object: nothing of it to the left.
    text->alignment = TextAlignment::Left;
    Draw();
    // The box spans x 0.45 to 0.95, ending just short of the object at x = 1; the next one spans
    // 1.5 to 2.3, where the letters must be.
    EXPECT_FALSE(AnyPixelNear({0.7f, -2, 0}, 0.25f, text->color));
    EXPECT_TRUE(AnyPixelNear({1.9f, -2, 0}, 0.4f, text->color));
}

TEST_F(TextTest, MissingFontGivesOneErrorAndTheTextIsSkipped)
{
    struct Case {
        const char* font;
        const char* named;
    };
    for (Case c : {Case{"fonts/NoSuchFont.ttf", "NoSuchFont.ttf"}, Case{"../outside.ttf", "outside.ttf"}}) {
        SCOPED_TRACE(c.font);
        // The error count below is per case, so the previous font's error must not be carried
        // over.
        log().Clear();
        WorldText* text = AddText("Broken", "12");
        text->font = c.font;
        text->fontSize = 1;
        text->color = {1, 0, 0, 1};
        WorldText* fine = AddText("Fine", "34", {0, 2, 0});
        fine->fontSize = 1;
        fine->color = {0, 1, 0, 1};
        // Several frames try the missing font, yet the log may hold a single error.
        StepFrames(3);
        Draw();
        EXPECT_EQ(log().Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log().Contains(LogLevel::Error, c.named));
        EXPECT_TRUE(log().Contains(LogLevel::Error, "Broken"));
        EXPECT_FALSE(AnyPixelNear({0, 0, 0}, 0.4f, text->color));
        EXPECT_TRUE(AnyPixelNear({0, 2, 0}, 0.4f, fine->color)) << "other texts still draw";
        // Both cases put their texts in the same places, so this pair has to go before the next is
        // added.
        runtime().Destroy(&text->gameObject());
        runtime().Destroy(&fine->gameObject());
        StepFrames(1);
    }
}

} // namespace
} // namespace Engine
