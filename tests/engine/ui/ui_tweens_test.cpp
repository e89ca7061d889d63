// UI tweens on the tween library: values, eases and From, unscaled time, killing by target, sequences.

#include "ui_fixture.h"

#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"

namespace Engine {
namespace {

using Testing::UiTest;

class UiTweensTest : public UiTest {};

TEST_F(UiTweensTest, AnchoredPositionStartsFromFromAtOnceAndEndsOnTheTarget)
{
    RectTransform* r = Element("Panel");
    TweenAnchorPos(*r, {0, -300}, 0.5f).From(Vec2{0, 200}).SetEase(Ease::Linear).SetDelay(0.25f);
    EXPECT_EQ(r->anchoredPosition, (Vec2{0, 200})); // applied at the call, before the delay
    StepSeconds(0.5f);                              // the delay, then half the run
    // Halfway from 200 to -300 is -50. The tween covers 1000 units a second, so the tolerance of
    // one unit allows for a millisecond of frame timing.
    EXPECT_NEAR(r->anchoredPosition.y, -50, 1.0f);
    // The total of 0.8 seconds passes the end at 0.25 + 0.5, so the target must be met exactly.
    StepSeconds(0.3f);
    EXPECT_EQ(r->anchoredPosition, (Vec2{0, -300}));

    TweenAnchorPosX(*r, 120, 0.2f);
    StepSeconds(0.25f);
    // The tween on x alone must leave y where the first tween put it.
    EXPECT_EQ(r->anchoredPosition, (Vec2{120, -300}));
}

TEST_F(UiTweensTest, UnscaledTweensRunWhileTimeIsStopped)
{
    auto* group = Element("Menu")->gameObject().AddComponent<CanvasGroup>();
    auto* label = Element("Label")->gameObject().AddComponent<Text>();
    runtime().time().timeScale = 0;
    TweenAlpha(*group, 0, 0.2f).From(1.0f).SetUpdate(true);
    TweenColor(*label, Color{1, 0, 0, 1}, 0.2f); // scaled: frozen
    StepSeconds(0.3f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(label->color, Color::White());
}

TEST_F(UiTweensTest, KillingByTheRectanglesObjectStopsItsRectangleTweensOnly)
{
    RectTransform* r = Element("Panel");
    auto* group = r->gameObject().AddComponent<CanvasGroup>();
    TweenAnchorPos(*r, {500, 0}, 1);
    TweenScale(*r, 2.0f, 1);
    TweenRotation(*r, {0, 0, 90}, 1);
    TweenAlpha(*group, 0, 1);
    StepFrames(1);
    // The three rectangle tweens count as the transform's. The alpha tween targets the group
    // component, so it survives although it sits on the same object.
    EXPECT_EQ(KillTweensOf(r->transform()), 3);
    Vec2 stopped = r->anchoredPosition;
    // Longer than the full second each tween had, so one that was still running would have moved
    // the panel.
    StepSeconds(1.1f);
    EXPECT_EQ(r->anchoredPosition, stopped);
    EXPECT_EQ(group->alpha, 0); // the group's own tween ran on
}

TEST_F(UiTweensTest, JoinedSequenceStartsEachTweenAfterTheDelaysBeforeIt)
{
    RectTransform* a = Element("A");
    RectTransform* b = Element("B");
    auto& tweens = runtime().Service<Tweens>();
    Sequence s = tweens.CreateSequence();
    s.SetUpdate(true);
    // From(0) takes effect at the call, so both elements are at zero scale before their turn
    // comes.
    s.Join(TweenScale(*a, 1.0f, 0.2f).From(0.0f).SetDelay(0.2f));
    // The delays add up: b waits for a's 0.2 and then its own 0.2, so it runs from 0.4 to 0.6. At
    // 0.38 it is still exactly 0, and at 0.63 it has finished.
    s.Join(TweenScale(*b, 1.0f, 0.2f).From(0.0f).SetDelay(0.2f));
    StepSeconds(0.38f); // a runs from 0.2 to 0.4, b from 0.4
    EXPECT_GT(a->transform().localScale().x, 0.5f);
    EXPECT_EQ(b->transform().localScale().x, 0);
    StepSeconds(0.25f);
    EXPECT_EQ(b->transform().localScale().x, 1);
}

} // namespace
} // namespace Engine
