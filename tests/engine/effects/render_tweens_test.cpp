// Colour, alpha and point tweens of the renderers: where they go, that alpha leaves the colour
// alone, and that they stop, silently, with their target.

#include "engine/effects/render_tweens.h"

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "support/headless_fixture.h"

#include <functional>
#include <vector>

namespace Engine {
namespace {

// Runs the same colour and alpha checks over four renderer types by hiding each behind a table of
// functions, then checks what only lines have: two gradient ends and single points. Each check
// starts a tween, steps simulated time to the middle or past the end, and reads the renderer's
// fields directly. Tweens are also ended early, by killing them through their target and by
// destroying the object, to show that nothing is written or called afterwards.
constexpr Color Start{0, 0, 0, 1};
constexpr Color End{1, 0.5f, 0, 1};

// One renderer kind seen through its colour.
struct Kind {
    const char* name;
    std::function<Component*(GameObject&)> add; // with colour Start
    std::function<Color(Component&)> color;
    // The last two return the Tween itself, so a test can still set its ease or a completion
    // callback.
    std::function<Tween(Component&, Color, float)> tweenColor;
    std::function<Tween(Component&, float, float)> tweenAlpha;
};

// Builds the table entry for renderer type R, with the colour field given as a member pointer. The
// casts from Component are unchecked, so the functions of a Kind may only be given a component
// that its own add made.
template <class R>
Kind KindOf(const char* name, Color R::*member)
{
    return {name,
            [member](GameObject& o) -> Component* {
                auto* r = o.AddComponent<R>();
                r->*member = Start;
                return r;
            },
            [member](Component& c) { return static_cast<R&>(c).*member; },
            [](Component& c, Color end, float d) { return TweenColor(static_cast<R&>(c), end, d); },
            [](Component& c, float end, float d) { return TweenAlpha(static_cast<R&>(c), end, d); }};
}

std::vector<Kind> Kinds()
{
    // A line is seen here through its start colour alone; its end colour is checked in the line
    // test below.
    return {KindOf("SpriteRenderer", &SpriteRenderer::color), KindOf("WorldText", &WorldText::color),
            KindOf("MeshRenderer", &MeshRenderer::color), KindOf("LineRenderer", &LineRenderer::startColor)};
}

class RenderTweensTest : public Testing::HeadlessTest {
protected:
    Tweens& tweens() { return runtime().Service<Tweens>(); }
};

TEST_F(RenderTweensTest, ColourAndAlphaOfEveryRendererMoveToTheirEnds)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Component& r = *kind.add(*Create(kind.name));
        kind.tweenColor(r, End, 0.5f).SetEase(Ease::Linear);
        StepSeconds(0.25f);
        // Halfway from Start to End, red goes 0 to 1 and reads 0.5, green goes 0 to 0.5 and reads
        // 0.25. One frame moves red by about 0.033, so the tolerance forgives a single frame of
        // difference.
        EXPECT_NEAR(kind.color(r).r, 0.5f, 0.04f) << "halfway";
        EXPECT_NEAR(kind.color(r).g, 0.25f, 0.04f);
        // 0.55 seconds in all is past the end, where the colour must equal the target exactly,
        // with no tolerance.
        StepSeconds(0.3f);
        EXPECT_EQ(kind.color(r), End);

        kind.tweenAlpha(r, 0, 0.5f).SetEase(Ease::Linear);
        StepSeconds(0.25f);
        EXPECT_NEAR(kind.color(r).a, 0.5f, 0.04f);
        // End has alpha 1, so putting alpha back to 1 leaves only red, green and blue to differ.
        EXPECT_EQ(kind.color(r).WithAlpha(1), End) << "an alpha tween leaves the colour alone";
        StepSeconds(0.3f);
        EXPECT_EQ(kind.color(r), End.WithAlpha(0));
    }
}

TEST_F(RenderTweensTest, TweensStopSilentlyWhenKilledByTheirRendererOrWhenItIsDestroyed)
{
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        Component& killed = *kind.add(*Create("Killed"));
        kind.tweenColor(killed, End, 0.5f);
        kind.tweenAlpha(killed, 0, 0.5f);
        StepSeconds(0.1f);
        Color stopped = kind.color(killed);
        // Both tweens are registered under the renderer itself, so its address finds the colour
        // and the alpha tween and the count is 2.
        EXPECT_EQ(tweens().KillTweensOf(&killed), 2);
        StepSeconds(0.5f);
        EXPECT_EQ(kind.color(killed), stopped);

        GameObject* doomed = Create("Doomed");
        Component& gone = *kind.add(*doomed);
        bool completed = false;
        kind.tweenColor(gone, End, 0.3f).OnComplete([&] { completed = true; });
        // Two frames put the tween well inside its 0.3 seconds, so the destruction cuts it off in
        // mid-flight.
        StepFrames(2);
        runtime().Destroy(doomed);
        StepSeconds(0.5f); // a setter reaching the freed renderer would show under ASan
        EXPECT_FALSE(completed);
        // Zero also covers the two tweens killed above, as every kind shares the same tween
        // service.
        EXPECT_EQ(tweens().ActiveCount(), 0u);
    }
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
}

TEST_F(RenderTweensTest, LineTweensMoveBothGradientEndsAndSinglePoints)
{
    auto* line = Create("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 0.5f});

    // This overload takes one target for each end of the gradient: the start goes to green, the
    // end to white.
    TweenColor(*line, Color{0, 1, 0, 1}, Color{1, 1, 1, 1}, 0.4f);
    TweenLinePoint(*line, 1, {1, 3, 0}, 0.4f).SetEase(Ease::Linear);
    StepSeconds(0.2f);
    EXPECT_NEAR(line->GetPosition(1).y, 1.5f, 0.1f);
    EXPECT_EQ(line->GetPosition(0), Vec3(0, 0, 0)) << "the other points stay";
    EXPECT_EQ(line->GetPosition(2), Vec3(2, 0, 0));
    StepSeconds(0.3f);
    EXPECT_EQ(line->startColor, Color(0, 1, 0, 1));
    EXPECT_EQ(line->endColor, Color(1, 1, 1, 1));
    EXPECT_EQ(line->GetPosition(1), Vec3(1, 3, 0));

    // From sets both start colours at once.
    TweenColor(*line, Color{0, 0, 0, 1}, 1).From(Color{1, 0, 1, 1});
    // No time is stepped before this check: From must write its value when it is called, not on
    // the next frame.
    EXPECT_EQ(line->startColor, Color(1, 0, 1, 1));
    EXPECT_EQ(line->endColor, Color(1, 0, 1, 1));
    // The tween lasts a second and would otherwise overwrite the colours set next.
    tweens().KillTweensOf(line);

    line->SetColors({1, 0, 0, 1}, {0, 0, 1, 0.5f});
    // Each end fades from its own alpha, 1 and 0.5, and both reach 0 with their red and blue
    // untouched.
    TweenAlpha(*line, 0, 0.3f);
    StepSeconds(0.4f);
    EXPECT_EQ(line->startColor, Color(1, 0, 0, 0));
    EXPECT_EQ(line->endColor, Color(0, 0, 1, 0));
}

TEST_F(RenderTweensTest, APointOutsideTheLineIsAnErrorAndMakesNoTween)
{
    auto* line = Create("Laser")->AddComponent<LineRenderer>(); // two points
    // The valid indexes are 0 and 1, so these lie just outside on either side.
    for (int index : {-1, 2}) {
        Tween t = TweenLinePoint(*line, index, {5, 5, 0}, 0.2f);
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_TRUE(log().Contains(LogLevel::Error, "'Laser' has 2 points, so no point 2"));
    EXPECT_EQ(tweens().ActiveCount(), 0u);
}

} // namespace
} // namespace Engine
