/*
 * Checks how a Sequence places tweens, intervals and callbacks on one timeline and then plays
 * them. The tests build a sequence, read back the start times it assigned, step the headless
 * runtime and look at plain floats or the transform of a box. They also cover what a member gives
 * up by joining: its own time mode, its exposure to KillTweensOf and its freedom to join another
 * sequence.
 */
#include "tween_fixture.h"

#include <vector>

namespace Engine {
namespace {

using Testing::TweenTest;

class SequenceTest : public TweenTest {
protected:
    // Linear keeps references to these floats, so they live in the fixture, which outlasts the
    // test body. Tweens read their start from here, hence the zeros.
    float a = 0, b = 0, c = 0;
};

TEST_F(SequenceTest, JoinedDelaysAddUpFromTheInsertionTime)
{
    int completions = 0;
    Sequence seq = tweens().CreateSequence().OnComplete([&] { ++completions; });
    Tween ta = Linear(a, 1, 1).SetDelay(0.1f);
    Tween tb = Linear(b, 1, 1).SetDelay(0.1f);
    Tween tc = Linear(c, 1, 1).SetDelay(0.1f);
    // A join starts at the insertion time plus the tween's own delay, and that start becomes the
    // new insertion time. The delays of 0.1 therefore give 0.1, 0.2 and 0.3, and the last tween
    // ends at 0.3 + 1 = 1.3.
    seq.Join(ta).Join(tb).Join(tc);
    EXPECT_FLOAT_EQ(seq.StartOf(ta), 0.1f);
    EXPECT_FLOAT_EQ(seq.StartOf(tb), 0.2f);
    EXPECT_FLOAT_EQ(seq.StartOf(tc), 0.3f);
    EXPECT_FLOAT_EQ(seq.Duration(), 1.3f); // the latest end

    StepSeconds(0.5f);
    EXPECT_NEAR(a, 0.4f, 1e-3f);
    EXPECT_NEAR(b, 0.3f, 1e-3f);
    EXPECT_NEAR(c, 0.2f, 1e-3f);
    // At 1.25 s the first tween has been over since 1.1, but the last runs until 1.3, so the
    // sequence may not complete yet.
    StepSeconds(0.75f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ta.IsActive());
}

// One call on the sequence under test. For an Interval the expected field is not read, and for a
// Callback it is compared with the time at which the action ran.
struct Step {
    enum Kind { Append, Join, Insert, Interval, Callback } kind;
    float delay;    // of the added tween; the interval's length; the insertion point for Insert
    float expected; // where the tween (or the callback) lands
};

struct TimelineCase {
    const char* name;
    std::vector<Step> steps;
    float length;
};

class TimelineTest : public SequenceTest, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(TimelineTest, EachItemLandsWhereTheTimelineSays)
{
    const TimelineCase& tc = GetParam();
    Sequence seq = tweens().CreateSequence();
    // Sized once and not grown later, because the tweens hold references to the elements and a
    // reallocation would leave them dangling.
    std::vector<float> values(tc.steps.size(), 0.0f);
    std::vector<float> callbackTimes;
    for (std::size_t i = 0; i < tc.steps.size(); ++i) {
        const Step& s = tc.steps[i];
        // Every step makes a tween, even those that need none. For Insert the delay field is the
        // insertion point, so it must not be applied to the tween a second time.
        Tween item = Linear(values[i], 1, 1).SetDelay(s.kind == Step::Insert ? 0 : s.delay);
        switch (s.kind) {
        case Step::Append: seq.Append(item); break;
        case Step::Join: seq.Join(item); break;
        case Step::Insert: seq.Insert(s.delay, item); break;
        case Step::Interval:
            // Killed before it could play by itself, so its value stays at 0.
            item.Kill();
            seq.AppendInterval(s.delay);
            break;
        case Step::Callback:
            item.Kill();
            seq.AppendCallback([&] { callbackTimes.push_back(float(runtime().time().time)); });
            break;
        }
        if (s.kind == Step::Interval) continue;
        if (s.kind == Step::Callback) continue;
        EXPECT_FLOAT_EQ(seq.StartOf(item), s.expected) << "step " << i;
    }
    EXPECT_FLOAT_EQ(seq.Duration(), tc.length);
    // The small margin carries the sequence past its end even if the frames do not add up to the
    // exact length.
    StepSeconds(tc.length + 0.05f);
    EXPECT_FALSE(seq.IsActive());
    for (float v : values) EXPECT_TRUE(v == 0 || v == 1); // killed stand-ins stay at 0, members end at 1
    std::size_t callbacks = 0;
    for (const Step& s : tc.steps)
        if (s.kind == Step::Callback) {
            // Stops the test before the index below can run past the recorded times when a
            // callback did not run.
            ASSERT_LT(callbacks, callbackTimes.size());
            // A callback runs in the first frame that reaches its time, so it can be up to one
            // frame of 1/60 s late.
            EXPECT_NEAR(callbackTimes[callbacks++], s.expected, 1.0f / 60 + 1e-4f);
        }
}

// The tweens last 1 s. In the second case the append starts at the end, 1, plus its delay, giving
// 1.5; the join adds 0.25 to that start, giving 1.75 and a length of 2.75. In the third, the
// insert at 3 leaves the insertion time at 0.2, so the next join lands at 0.4. In the last, the
// interval moves the end from 1 to 1.5, where the callback sits, and the join follows at 1.6.
INSTANTIATE_TEST_SUITE_P(
    Sequences, TimelineTest,
    ::testing::Values(
        TimelineCase{"JoinsWithoutDelayStartTogether", {{Step::Join, 0, 0}, {Step::Join, 0, 0}, {Step::Join, 0, 0}}, 1},
        TimelineCase{"AppendGoesToTheEndJoinBesideIt",
                     {{Step::Append, 0, 0}, {Step::Append, 0.5f, 1.5f}, {Step::Join, 0.25f, 1.75f}},
                     2.75f},
        TimelineCase{"InsertKeepsTheInsertionTime",
                     {{Step::Join, 0.2f, 0.2f}, {Step::Insert, 3, 3}, {Step::Join, 0.2f, 0.4f}},
                     4},
        TimelineCase{
            "IntervalAndCallbackMoveTheInsertionTimeToTheEnd",
            {{Step::Append, 0, 0}, {Step::Interval, 0.5f, 0}, {Step::Callback, 0, 1.5f}, {Step::Join, 0.1f, 1.6f}},
            2.6f}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SequenceTest, TheSequenceTimeModeGovernsItsMembers)
{
    Sequence unscaled = tweens().CreateSequence().SetUpdate(true);
    unscaled.Join(Linear(a, 1, 0.5f)); // a scaled tween, driven by real time here
    Sequence scaled = tweens().CreateSequence();
    // The member's own unscaled setting has no effect inside a scaled sequence, so b stays at 0
    // while the time scale is 0.
    scaled.Join(Linear(b, 1, 0.5f).SetUpdate(true));
    runtime().time().timeScale = 0;
    StepSeconds(0.6f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(SequenceTest, KillingASequenceKillsItsMembersWithoutAnyCompletion)
{
    std::vector<std::string> done;
    Sequence seq = tweens().CreateSequence().OnComplete([&] { done.push_back("seq"); });
    Tween first = Linear(a, 1, 0.2f).OnComplete([&] { done.push_back("a"); });
    Tween second = Linear(b, 1, 1).OnComplete([&] { done.push_back("b"); });
    seq.Append(first).Append(second);
    StepSeconds(0.5f);
    EXPECT_EQ(done, (std::vector<std::string>{"a"})); // members complete on the sequence's timeline
    seq.Kill();
    // Read after the kill, so the later comparison shows that b does not move from then on,
    // wherever the kill left it.
    float frozen = b;
    StepSeconds(2);
    EXPECT_EQ(b, frozen);
    EXPECT_EQ(done, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, KillTweensOfSparesTweensThatBelongToASequence)
{
    Sequence seq = tweens().CreateSequence();
    seq.Join(TweenLocalY(t(), 1, 0.5f));
    TweenLocalScale(t(), 2.0f, 0.5f);
    // The count covers only the free scale tween. It had not run a frame yet, so the scale is
    // still 1, while the member goes on to move Y.
    EXPECT_EQ(KillTweensOf(t()), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(Y(), 1);
    EXPECT_EQ(t().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(SequenceTest, AMemberWhoseTargetDiesIsSkippedAndTheSequenceStillCompletes)
{
    GameObject* doomed = Create("Doomed");
    bool completed = false;
    Sequence seq = tweens().CreateSequence().OnComplete([&] { completed = true; });
    seq.Join(TweenLocalY(doomed->transform(), 1, 1)).Join(TweenLocalY(t(), 1, 1));
    StepSeconds(0.3f);
    runtime().Destroy(doomed);
    // The remaining member needs 1 s in total and 0.3 s have passed, so this step takes it to its
    // end.
    StepSeconds(1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(Y(), 1);
}

TEST_F(SequenceTest, ATweenThatAlreadyPlaysOrBelongsElsewhereIsRefusedWithAWarning)
{
    Tween playing = Linear(a, 1, 1);
    // One frame is enough to make the tween count as playing. The other tests join their tweens
    // before stepping, while that is still allowed.
    StepFrames(1);
    Sequence seq = tweens().CreateSequence();
    seq.Join(playing);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "already playing"));
    // StartOf gives -1 for a tween that is not in the sequence.
    EXPECT_EQ(seq.StartOf(playing), -1);

    Tween member = Linear(b, 1, 1);
    seq.Join(member);
    tweens().CreateSequence().Join(member);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "in a sequence already"));
    EXPECT_FLOAT_EQ(seq.StartOf(member), 0);
}

TEST_F(SequenceTest, RestartLoopsReplayMembersAndCallbacksFromTheirStart)
{
    int calls = 0;
    Sequence seq = tweens().CreateSequence().SetLoops(2);
    seq.Append(Linear(a, 1, 0.5f)).AppendCallback([&] { ++calls; }).Append(Linear(b, 1, 0.5f));
    // One loop lasts 1 s, so this is 0.25 s into the second: a is half way through its 0.5 s
    // again, and the callback at 0.5 has run in the first loop only.
    StepSeconds(1.25f);
    EXPECT_NEAR(a, 0.5f, 0.02f); // a plays again from 0
    EXPECT_EQ(b, 0);             // b went back to its start
    EXPECT_EQ(calls, 1);
    StepSeconds(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(seq.IsActive());
}

} // namespace
} // namespace Engine
