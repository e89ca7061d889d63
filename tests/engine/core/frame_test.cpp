/*
 * Checks the frame clock, fixed steps and the random source. The time tests feed frames of known
 * length and read the runtime's Time; the random tests compare two equally seeded runtimes and
 * draw many values to probe the range limits.
 */
#include "support/headless_fixture.h"

namespace Engine {
namespace {

class FixedCounter : public Component {
    KORVEND_COMPONENT(FixedCounter)
public:
    int fixed = 0;
    int updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

using FrameTest = Testing::HeadlessTest;

TEST_F(FrameTest, ScaledTimeIsClampedAndStopsWithTimeScaleWhileUnscaledGoesOn)
{
    Time& t = runtime().time();
    runtime().Frame(0.5f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0.1f);
    EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.5f);
    t.timeScale = 0;
    runtime().Frame(0.25f);
    EXPECT_FLOAT_EQ(t.deltaTime, 0);
    // Scaled time adds up to 0.1 + 0, unscaled time to 0.5 + 0.25.
    EXPECT_NEAR(t.time, 0.1, 1e-6);
    EXPECT_DOUBLE_EQ(t.unscaledTime, 0.75);
    EXPECT_EQ(t.frameCount, 2u);
}

TEST_F(FrameTest, FixedStepsFollowScaledTime)
{
    auto* c = Create("C")->AddComponent<FixedCounter>();
    StepFrames(1); // starts; 1/60 s holds no whole step yet
    int before = c->fixed;
    StepSeconds(1.0f);
    // Fifty steps in a second mean a step of 0.02 s, longer than one frame of 1/60 s.
    EXPECT_EQ(c->fixed - before, 50);
    runtime().time().timeScale = 0;
    StepSeconds(1.0f);
    EXPECT_EQ(c->fixed - before, 50);
    // Update still runs at time scale 0: one starting frame and 60 for each second.
    EXPECT_EQ(c->updates, 1 + 60 + 60);
}

TEST_F(FrameTest, HeadlessRunsWithTheSameSeedAreIdentical)
{
    Runtime a(RuntimeOptions{true, 1.0f / 60, 42});
    Runtime b(RuntimeOptions{true, 1.0f / 60, 42});
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.random().Range(0, 1000), b.random().Range(0, 1000));
        ASSERT_EQ(a.random().Range(0.0f, 1.0f), b.random().Range(0.0f, 1.0f));
    }
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumFloatRangesIncludeBothEnds)
{
    Random random(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        int v = random.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 5;
        float f = random.Range(1.0f, 1.0f);
        ASSERT_EQ(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty integer range gives its minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    // A two-step grid reaches both ends of a float range.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = random.Range(0.0f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // Even draws would land within 1e-4 of each end about 20 times in 200000.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

} // namespace
} // namespace Engine
