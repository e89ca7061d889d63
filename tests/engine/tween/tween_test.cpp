/*
 * Plays single tweens on a headless runtime and checks their life from creation to completion,
 * kill or loss of the target. The tests create a tween, step frames, then compare the transform or
 * a captured value with the curve at that moment and count the completion actions. Handles are
 * kept where a test must ask whether a tween is still active, and ActiveCount shows that the
 * service has let go of finished ones.
 */
#include "tween_fixture.h"

#include <algorithm>
#include <vector>

namespace Engine {
namespace {

using Testing::TweenTest;

// An empty component, used to own routines and to serve as a tween target that dies with its
// object.
class Host : public Component {
    KORVEND_COMPONENT(Host)
};

TEST_F(TweenTest, PlaysWithTheDefaultEaseLandsExactlyOnItsEndAndCompletesOnce)
{
    t().SetLocalPosition({0, 0.1f, 0});
    int completions = 0;
    Tween tween = TweenLocalY(t(), 0.3f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(tween.GetEase(), Ease::OutQuad);
    StepSeconds(0.5f);
    // OutQuad has covered 0.75 of the way at half time, so Y is 0.1 + 0.2 * 0.75 = 0.25.
    EXPECT_NEAR(Y(), 0.1f + 0.2f * 0.75f, 1e-4f); // OutQuad at half time
    EXPECT_TRUE(tween.IsActive());
    StepSeconds(0.5f);
    EXPECT_EQ(Y(), 0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    StepFrames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, FromIsAppliedAtTheCallEvenWithADelayOtherwiseTheStartIsReadWhenItFirstRuns)
{
    Tween grow = TweenLocalScale(t(), 1.0f, 0.5f).From(0.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    EXPECT_EQ(t().localScale(), (Vec3{0, 0, 0}));
    StepSeconds(0.45f);
    EXPECT_EQ(t().localScale(), (Vec3{0, 0, 0}));
    StepSeconds(0.3f);
    EXPECT_NEAR(t().localScale().x, 0.5f, 0.02f); // 0.25 s into 0.5 s
    StepSeconds(0.3f);
    EXPECT_EQ(t().localScale(), (Vec3{1, 1, 1}));

    // Without From, the start is read after the delay: a move made meanwhile is the start.
    Tween move = TweenLocalY(t(), 2.0f, 1.0f).SetDelay(0.2f).SetEase(Ease::Linear);
    // The tween exists but is still in its delay. After 0.7 s it has run 0.5 s from 1 towards 2,
    // which gives 1.5; a start read at the call would have been 0 and given 1.
    t().SetLocalPosition({0, 1, 0});
    StepSeconds(0.7f);
    EXPECT_NEAR(Y(), 1.5f, 0.02f);
}

TEST_F(TweenTest, FromOfTheWrongTypeIsAnErrorAndTheTweenStillPlays)
{
    // The end is a Vec3, so a float start does not fit, unlike in the test above where the end is
    // a float. The refused start leaves the scale at 1, and the tween runs from there.
    Tween tween = TweenLocalScale(t(), Vec3{2, 2, 2}, 0.1f).From(0.5f);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Tween.From"));
    EXPECT_EQ(t().localScale(), (Vec3{1, 1, 1}));
    StepSeconds(0.2f);
    EXPECT_EQ(t().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, KillTweensOfStopsWhereItStandsWithoutCompletingAndSparesOthers)
{
    GameObject* other = Create("Other");
    std::vector<std::string> done;
    TweenLocalY(t(), 1, 1).OnComplete([&] { done.push_back("y"); });
    TweenLocalScale(t(), 2.0f, 1).OnComplete([&] { done.push_back("scale"); });
    TweenLocalY(other->transform(), 1, 1).OnComplete([&] { done.push_back("other"); });
    StepSeconds(0.5f);
    float y = Y();
    // Both tweens of the box go, whatever property they move, and IsTweening answers no at once,
    // without a frame in between.
    EXPECT_EQ(KillTweensOf(t()), 2);
    EXPECT_FALSE(tweens().IsTweening(t()));
    StepSeconds(1);
    EXPECT_EQ(Y(), y);
    EXPECT_EQ(done, (std::vector<std::string>{"other"}));

    // With `complete` it jumps to the end and runs the action.
    TweenLocalY(t(), 5, 1).OnComplete([&] { done.push_back("completed"); });
    // No frame has run since the tween was made, so the jump to 5 and the action both happen
    // inside this call.
    EXPECT_EQ(KillTweensOf(t(), true), 1);
    EXPECT_EQ(Y(), 5);
    EXPECT_EQ(done.back(), "completed");
}

TEST_F(TweenTest, UnscaledTweensRunUnderTimeScaleZeroWhileScaledOnesFreeze)
{
    GameObject* menu = Create("Menu");
    Tween scaled = TweenLocalY(t(), 1, 0.5f);
    Tween unscaled = TweenLocalY(menu->transform(), 1, 0.5f).SetUpdate(true).SetDelay(0.25f);
    runtime().time().timeScale = 0;
    StepSeconds(0.76f); // delay + duration in real seconds
    EXPECT_EQ(Y(), 0);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(menu->transform().localPosition().y, 1);
    EXPECT_FALSE(unscaled.IsActive());
    runtime().time().timeScale = 1;
    // The frozen tween kept its whole 0.5 s, so it needs exactly that much once time runs again.
    StepSeconds(0.5f);
    EXPECT_EQ(Y(), 1);
}

// One elasticity and the lowest scale it should reach when a punch of 0.1 starts from 1.
struct PunchCase {
    float elasticity;
    float lowest; // how far below the start the swings may go
};

class PunchTest : public TweenTest, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(PunchTest, SpringsOutSwingsBackByElasticityAndEndsExactlyAtTheStart)
{
    const PunchCase c = GetParam();
    t().SetLocalScale({1, 1, 1});
    // Fine frames, so that the peaks of the swings are seen.
    float high = 1, low = 1;
    Tween punch = PunchScale(t(), {0.1f, 0.1f, 0.1f}, 1.0f, 5, c.elasticity);
    // The bound of 600 frames, one second in all, makes a punch that does not end fail the check
    // below instead of looping forever.
    for (int i = 0; i < 600 && punch.IsActive(); ++i) {
        runtime().Frame(1.0f / 600);
        high = std::max(high, t().localScale().x);
        low = std::min(low, t().localScale().x);
    }
    EXPECT_FALSE(punch.IsActive());
    EXPECT_EQ(t().localScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(high, 1.1f, 0.01f);
    EXPECT_NEAR(low, c.lowest, 0.01f);
}

// With elasticity 1 the swing back goes 0.085 below the start, to 0.915. With elasticity 0 the
// scale does not drop below 1.
INSTANTIATE_TEST_SUITE_P(Elasticity, PunchTest, ::testing::Values(PunchCase{1, 1 - 0.1f * 0.85f}, PunchCase{0, 1}));

TEST_F(TweenTest, PunchOfRotationRestoresTheExactStartRotation)
{
    // A start turned about three axes, compared exactly at the end, so a small rounding drift left
    // behind by the punch would fail the test.
    Quat start = Quat::Euler(10, 20, 30);
    t().SetLocalRotation(start);
    PunchRotation(t(), {0, 0, 15}, 0.3f);
    StepSeconds(0.1f);
    EXPECT_NE(t().localRotation(), start);
    StepSeconds(0.3f);
    EXPECT_EQ(t().localRotation(), start);
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently)
{
    auto* host = box->AddComponent<Host>();
    // Counting the setter calls also catches a call that writes the value already there.
    int sets = 0, completions = 0;
    float value = 0;
    Tween tween = TweenProperty<float>(
                      host, [&] { return value; },
                      [&](float v) {
                          value = v;
                          ++sets;
                      },
                      1, 1)
                      .OnComplete([&] { ++completions; });
    StepSeconds(0.2f);
    int setsBefore = sets;
    // The target is the component, but destroying the object that carries it is enough to stop the
    // tween.
    runtime().Destroy(box); // pending until the end of the frame: the tween already stops
    StepSeconds(2);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, TweenWithoutTargetIsAnErrorNotACrash)
{
    float value = 0;
    Tween tween = TweenProperty<float>(
        {}, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log().Contains(LogLevel::Error, "no target"));
    tween.SetDelay(1).Kill(true); // calls on an empty handle do nothing
}

// The handle is taken by value, so the routine keeps its own copy while suspended. The vector and
// the runtime are references and must outlive the routine.
Routine AwaitTween(Tween tween, std::vector<float>& resumedAt, Runtime& runtime)
{
    co_await tween;
    resumedAt.push_back(float(runtime.time().time));
}

TEST_F(TweenTest, RoutineAwaitingATweenResumesAfterItCompletesOrIsKilled)
{
    auto* host = box->AddComponent<Host>();
    std::vector<float> resumed;
    Tween slow = TweenLocalY(t(), 1, 0.5f);
    Tween killed = TweenLocalX(t(), 1, 5);
    host->StartRoutine(AwaitTween(slow, resumed, runtime()));
    host->StartRoutine(AwaitTween(killed, resumed, runtime()));
    StepSeconds(0.45f);
    EXPECT_TRUE(resumed.empty());
    StepSeconds(0.1f);
    ASSERT_EQ(resumed.size(), 1u);
    // Tweens advance after routines, so the wait is seen in the frame after the end.
    EXPECT_NEAR(resumed[0], 0.5f + 1.0f / 60, 1.0f / 60);
    // This tween had more than 4 s left, so a resume within one frame can only come from the kill.
    killed.Kill();
    StepFrames(1);
    EXPECT_EQ(resumed.size(), 2u);
}

TEST_F(TweenTest, CompletionActionsMayStartAndKillTweensSafely)
{
    Tween victim = TweenLocalX(t(), 10, 1);
    Tween follow;
    // The action runs while the service is advancing its tweens, and it both kills one and adds
    // one. The captured locals must therefore stay alive until the steps below are done.
    TweenLocalY(t(), 1, 0.1f).OnComplete([&] {
        victim.Kill();
        follow = TweenLocalY(t(), 2, 0.1f).SetEase(Ease::Linear);
    });
    StepSeconds(0.1f);
    EXPECT_FALSE(victim.IsActive());
    ASSERT_TRUE(follow.IsActive());
    EXPECT_EQ(Y(), 1); // the new tween waits for the next frame
    StepFrames(1);
    EXPECT_GT(Y(), 1);
    StepSeconds(0.1f);
    EXPECT_EQ(Y(), 2);
}

// One loop type with the values expected during and after two loops.
struct LoopCase {
    LoopType type;
    float atOneAndAHalf; // value after 1.5 loops of a linear 0 -> 1 tween
    float atEnd;
};

class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, LoopsRestartOrComeBack)
{
    const LoopCase c = GetParam();
    float value = 0;
    int completions = 0;
    // The loops count as one tween for completion: the action runs after the second, not at the
    // end of each.
    Linear(value, 1, 1).SetLoops(2, c.type).OnComplete([&] { ++completions; });
    StepSeconds(1.5f);
    EXPECT_NEAR(value, c.atOneAndAHalf, 0.02f);
    EXPECT_EQ(completions, 0);
    StepSeconds(0.55f);
    EXPECT_EQ(value, c.atEnd);
    EXPECT_EQ(completions, 1);
}

// Half way through the second loop both types stand at 0.5, Restart on its way up and Yoyo on its
// way down. Only the end value, 1 or 0, tells them apart.
INSTANTIATE_TEST_SUITE_P(Types, LoopTest,
                         ::testing::Values(LoopCase{LoopType::Restart, 0.5f, 1}, LoopCase{LoopType::Yoyo, 0.5f, 0}));

TEST_F(TweenTest, EulerAnglesTurnTheShorterWayAndAWholeTurnIsNone)
{
    t().SetRotation(Quat::Euler(0, 0, 350));
    TweenEulerAngles(t(), {0, 0, 10}, 1).SetEase(Ease::Linear);
    StepSeconds(0.5f);
    float z = t().rotation().ZAngle();
    // From 350 to 10 the shorter way is 20 degrees, so half way is 0. The angle may read just
    // above 0 or just below 360, and the smaller of the two distances accepts both.
    EXPECT_NEAR(std::min(std::abs(z), std::abs(z - 360)), 0, 0.5f); // through 0, not 180
    StepSeconds(0.6f);
    EXPECT_NEAR(t().rotation().ZAngle(), 10, 1e-3f);

    // 370 is the same orientation as the current 10, so the angle must hold still even in the
    // middle of the tween.
    TweenEulerAngles(t(), {0, 0, 370}, 1);
    StepSeconds(0.5f);
    EXPECT_NEAR(t().rotation().ZAngle(), 10, 1e-3f);
}

} // namespace
} // namespace Engine
