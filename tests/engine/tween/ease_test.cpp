/*
 * Compares the engine's easing curves with a table of expected values at a quarter, a half and
 * three quarters of the way, and checks the two ends and the content names. The table drives one
 * loop, so a curve is covered as soon as it has a row.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// One row of the table: a curve and its eased value at progress 0.25, 0.5 and 0.75. InQuad squares
// the progress, which gives 0.0625, 0.25 and 0.5625.
struct EaseSample {
    Ease ease;
    float quarter, half, threeQuarters;
};

// Values of the standard formulas (Back overshoot 1.70158), worked out apart from the engine.
constexpr EaseSample Samples[] = {
    {Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},       {Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    {Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},      {Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
    {Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},       {Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
    {Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},    {Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
    {Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},     {Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
    {Ease::InQuart, 0.0039062f, 0.0625000f, 0.3164062f},      {Ease::OutQuart, 0.6835938f, 0.9375000f, 0.9960938f},
    {Ease::InOutQuart, 0.0312500f, 0.5000000f, 0.9687500f},   {Ease::InQuint, 0.0009766f, 0.0312500f, 0.2373047f},
    {Ease::OutQuint, 0.7626953f, 0.9687500f, 0.9990234f},     {Ease::InOutQuint, 0.0156250f, 0.5000000f, 0.9843750f},
    {Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},       {Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
    {Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},    {Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    {Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},      {Ease::InOutCirc, 0.0669873f, 0.5000000f, 0.9330127f},
    {Ease::InElastic, -0.0055243f, -0.0156250f, 0.0883883f},  {Ease::OutElastic, 0.9116117f, 1.0156250f, 1.0055243f},
    {Ease::InOutElastic, 0.0119694f, 0.5000000f, 0.9880306f}, {Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    {Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},      {Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
    {Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},     {Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
    {Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f},  {Ease::Flash, 1.0000000f, 0.5000000f, 0.5000000f},
    {Ease::InFlash, 0.4212657f, 1.0000000f, 0.3950760f},      {Ease::OutFlash, 0.6527594f, 0.5000000f, 0.9135823f},
    {Ease::InOutFlash, 0.7437184f, 0.5000000f, 0.7866117f},
};
// Compares the number of rows with EaseCount, so changing one without the other stops the build.
static_assert(std::size(Samples) == EaseCount, "every curve has a row");

TEST(EaseTest, EveryCurveMatchesTheStandardFormulaAndEndsExactlyOnZeroAndOne)
{
    for (const auto& s : Samples) {
        SCOPED_TRACE(std::string(EaseName(s.ease)));
        // The ends are compared exactly because a finished tween must land on its end value. The
        // points between get a tolerance, as the table is rounded to seven decimals.
        EXPECT_EQ(EaseValue(s.ease, 0.0f), 0.0f);
        EXPECT_NEAR(EaseValue(s.ease, 0.25f), s.quarter, 2e-6f);
        EXPECT_NEAR(EaseValue(s.ease, 0.5f), s.half, 2e-6f);
        EXPECT_NEAR(EaseValue(s.ease, 0.75f), s.threeQuarters, 2e-6f);
        EXPECT_EQ(EaseValue(s.ease, 1.0f), 1.0f);
        // Progress outside [0, 1] is held at the ends.
        EXPECT_EQ(EaseValue(s.ease, -0.5f), 0.0f);
        // Only the progress is held, not the result: InBack is about -0.0877 at half way and
        // OutBack about 1.0877.
        EXPECT_EQ(EaseValue(s.ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, ContentNamesFollowTheEnumeration)
{
    EXPECT_EQ(EaseName(Ease::Linear), "Linear");
    EXPECT_EQ(EaseName(Ease::InOutBack), "InOutBack");
    EXPECT_EQ(EaseName(Ease::InOutFlash), "InOutFlash");
    // Ties the default to a curve by name. The tween tests rely on it too, expecting 0.75 of the
    // way at half time.
    EXPECT_EQ(EaseName(DefaultEase), "OutQuad");
}

} // namespace
} // namespace Engine
