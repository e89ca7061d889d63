// Floating numbers and labels: a shown text rises, fades and goes back to its pool; the pool stays
// bounded under a burst; a recycled text plays its new show to the end; numbers read compactly.

#include "engine/effects/floating_text.h"

#include "engine/core/game_object.h"
#include "engine/effects/number_format.h"
#include "engine/platform/engine_types.h"
#include "engine/render/world_text.h"
#include "support/headless_fixture.h"

#include <string>

namespace Engine {
namespace {

// Checks floating texts from the show call to their return to the pool, on a component whose short
// settings make the expected times and heights easy to compute. Simulated time is stepped to
// chosen moments of a show, and the label is read there through the pointer the show returned.
// That pointer stays usable after the show because copies are switched off and used again, which
// the pool counts confirm. The compact number format is checked apart, on plain values with no
// engine running.
constexpr Color Red{1, 0, 0, 1};

class FloatingTextTest : public Testing::HeadlessTest {
protected:
    FloatingText* numbers = nullptr;

    void SetUp() override
    {
        SetupEngine(runtime());
        numbers = Create("Numbers")->AddComponent<FloatingText>();
        // With one second and a rise of 2, elapsed seconds equal the share of the show played, and
        // a text shown at y 2 must end at y 4.
        numbers->duration = 1;
        numbers->rise = 2;
    }
};

TEST_F(FloatingTextTest, ANumberRisesFadesAndGoesBackToItsPool)
{
    EXPECT_TRUE(runtime().FindObjectsOfType<WorldText>().empty()) << "the built template stays out of sight";
    WorldText* label = numbers->ShowNumber(1250, {1, 2, 0}, Red);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "1.2K");
    EXPECT_EQ(label->color, Red);
    EXPECT_EQ(label->fontSize, numbers->fontSize);
    Transform& t = label->transform();
    EXPECT_EQ(t.position(), Vec3(1, 2, 0));

    // A steady rise would stand at 2.8 here (2 + 0.4 * 2); the bound of 2.5 leaves room for the
    // easing.
    StepSeconds(0.4f);
    float early = t.position().y;
    EXPECT_GT(early, 2.5f);
    EXPECT_EQ(label->color.a, 1) << "the fade waits for the second half";
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1)) << "the pop-in is over";
    StepSeconds(0.4f);
    EXPECT_GT(t.position().y, early);
    EXPECT_GT(label->color.a, 0);
    EXPECT_LT(label->color.a, 0.9f);
    EXPECT_EQ(numbers->Counts().inUse, 1u);

    // This makes 1.1 seconds in all, just past the duration, so the copy has been switched off at
    // its final height.
    StepSeconds(0.3f);
    EXPECT_FALSE(label->gameObject().activeSelf());
    EXPECT_EQ(t.position(), Vec3(1, 4, 0));
    EXPECT_EQ(numbers->Counts().inUse, 0u);

    // The next show takes the same copy back, fresh.
    WorldText* again = numbers->ShowText("Crit!", {0, 0, 0});
    EXPECT_EQ(again, label);
    EXPECT_EQ(again->text, "Crit!");
    EXPECT_EQ(again->color, numbers->color);
    EXPECT_EQ(numbers->Counts().created, 1u);
}

TEST_F(FloatingTextTest, ABurstOfNumbersStaysWithinThePoolAndEveryOneGoesBack)
{
    numbers->capacity = 8;
    for (int frame = 0; frame < 20; ++frame) {
        for (int i = 0; i < 5; ++i) numbers->ShowNumber(frame * 5 + i, {float(i), 0, 0});
        StepFrames(1);
    }
    // 20 frames of 5 shows make 100. The first 8 build the copies and the other 92 each take one
    // back, because the burst lasts about a third of a second and no show ends by itself.
    PoolCounts c = numbers->Counts();
    EXPECT_EQ(c.spawned, 100u);
    EXPECT_EQ(c.created, 8u);
    EXPECT_EQ(c.inUse, 8u);
    EXPECT_EQ(c.recycled, 92u);
    StepSeconds(1.1f);
    EXPECT_EQ(numbers->Counts().inUse, 0u);
    EXPECT_EQ(runtime().FindObjectsOfType<WorldText>().size(), 0u);
}

TEST_F(FloatingTextTest, ARecycledTextPlaysItsNewShowToTheEnd)
{
    numbers->capacity = 2;
    WorldText* first = numbers->ShowNumber(1, {0, 0, 0});
    StepSeconds(0.5f);
    numbers->ShowNumber(2, {0, 0, 0});
    StepSeconds(0.1f);
    // 0.6 seconds in, both copies are out, so this show must take over the first one in the middle
    // of its rise.
    WorldText* third = numbers->ShowNumber(3, {5, 0, 0});
    ASSERT_EQ(third, first) << "the oldest copy still out is taken back";
    EXPECT_EQ(third->color.a, 1);
    EXPECT_EQ(third->transform().position(), Vec3(5, 0, 0));
    // Where the first show would have ended, the old tweens must neither despawn nor move it.
    StepSeconds(0.5f);
    // The first show would have ended at 1.0 seconds. It is now 1.1, but only 0.5 into the third
    // show.
    EXPECT_TRUE(third->gameObject().activeSelf());
    EXPECT_EQ(third->text, "3");
    EXPECT_EQ(third->transform().position().x, 5);
    StepSeconds(0.6f);
    EXPECT_FALSE(third->gameObject().activeSelf());
    EXPECT_EQ(third->transform().position(), Vec3(5, 2, 0));
}

TEST_F(FloatingTextTest, ATemplateWithoutAWorldTextIsReportedOnceAndShowsNothing)
{
    GameObject* blank = Create("Blank");
    blank->SetActive(false);
    auto* broken = Create("Broken Numbers")->AddComponent<FloatingText>();
    broken->textTemplate = blank;
    EXPECT_EQ(broken->ShowNumber(5, {}), nullptr);
    EXPECT_EQ(broken->ShowText("x", {}), nullptr);
    // Two failed shows leave one error, so a broken template does not flood the log on every hit.
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(
        log().Contains(LogLevel::Error, "FloatingText on 'Broken Numbers': its template 'Blank' has no WorldText"));
}

TEST(NumberFormat, SmallNumbersAreWholeAndLargeOnesGetOneCutDecimalAndASuffix)
{
    struct Case {
        long long value;
        const char* text;
    };
    // The decimal is cut, not rounded: 1299 gives 1.2K, and 999999 stays 999.9K instead of turning
    // into 1000K. A zero decimal is dropped, as in 1M. The last row is the smallest long long,
    // whose negation would overflow; it is written as a subtraction because its digits alone do
    // not fit the type. T is the last suffix there, so the digits before it simply grow.
    for (Case c : {Case{0, "0"},
                   {7, "7"},
                   {-250, "-250"},
                   {999, "999"},
                   {1000, "1K"},
                   {1250, "1.2K"},
                   {1299, "1.2K"},
                   {999999, "999.9K"},
                   {1000000, "1M"},
                   {1999999, "1.9M"},
                   {-45600, "-45.6K"},
                   {3400000000LL, "3.4B"},
                   {2147483647LL, "2.1B"},
                   {12500000000000LL, "12.5T"},
                   {(-9223372036854775807LL - 1), "-9223372T"}})
        EXPECT_EQ(FormatCompactNumber(c.value), c.text) << c.value;
}

} // namespace
} // namespace Engine
