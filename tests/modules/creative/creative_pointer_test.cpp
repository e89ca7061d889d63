// The creative pointer driven by the finger, as in a recording: its fade and follow by the fixed
// step, its ripples taken in turn, its hand pictures, its tap burst, and what switching it off stops.

#include "ui/ui_fixture.h"

#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "modules/creative/creative_pointer.h"

#include <cmath>
#include <cstdlib>

namespace Loomwork::Modules::CreativeSystem {
namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

constexpr const char* Released = "pointer/hand.png";
constexpr const char* Pressed = "pointer/hand_pressed.png";
constexpr Color ClearWhite{1, 1, 1, 0};

class CreativePointerTest : public UI::Testing::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        Engine::GameObject* camera = Create("Main Camera");
        camera->transform().SetPosition({0, 0, -10});
        camera->AddComponent<Engine::Camera>(); // 5 units half-height: 96 pixels a unit
        burst = Create("Burst")->AddComponent<Engine::ParticleSystem>();
        burst->playOnEnable = false;

        // The pointer sits in a moved, shrunken parent, so canvas units and screen pixels differ twice over.
        Engine::RectTransform* holder = Element("Holder", nullptr, {200, -100});
        holder->transform().SetLocalScale({0.5f, 0.5f, 1});
        group = Element("Pointer", &holder->gameObject(), {}, {0, 0})->gameObject().AddComponent<Engine::CanvasGroup>();
        group->alpha = 0;
        hand = Element("Hand", &group->gameObject(), {}, {100, 100})->gameObject().AddComponent<Engine::Image>();
        hand->sprite = Released;

        Engine::GameObject* overlay = Create("Creative Pointer", canvasObject);
        overlay->SetActive(false);
        pointer = overlay->AddComponent<CreativePointer>();
        pointer->pointer = group;
        pointer->hand = hand;
        pointer->handSprite = Released;
        pointer->handClickSprite = Pressed;
        pointer->clickParticle = burst;
        for (int i = 0; i < 3; ++i) {
            Engine::RectTransform* rect = Element("Ripple " + std::to_string(i + 1), overlay, {}, {60, 60});
            rect->gameObject().SetActive(false);
            pointer->clicks.emplace_back(rect->gameObject().AddComponent<Engine::Image>());
        }
        pointer->fadeOutColor = ClearWhite;
        overlay->SetActive(true);
    }

    Engine::Image& Ripple(int i) { return *pointer->clicks[std::size_t(i)]; }
    float RippleScale(int i) { return Ripple(i).transform().localScale().x; }
    Vec2 RippleCentre(int i) { return Centre(*Ripple(i).rectTransform()); }
    static Vec2 Centre(const Engine::RectTransform& rect)
    {
        Engine::Rect r = rect.ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Vec2 HandCentre() { return Centre(*hand->rectTransform()); }
    std::size_t RunningTweens() { return runtime().Service<Engine::Tweens>().ActiveCount(); }

    CreativePointer* pointer = nullptr;
    Engine::CanvasGroup* group = nullptr;
    Engine::Image* hand = nullptr;
    Engine::ParticleSystem* burst = nullptr;
};

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(CreativePointerTest, WhileHeldTheAlphaClosesFourTenthsOfTheGapEachFrameWhateverTheFrameTime)
{
    // 0.02 s fixed step x 20 = 0.4 a frame, though a frame here lasts 1/60 s.
    Press({300, 500});
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    StepFrames(2);
    EXPECT_NEAR(group->alpha, 1 - std::pow(0.6f, 3), 1e-5);
    Release({300, 500});
    EXPECT_NEAR(group->alpha, (1 - std::pow(0.6f, 3)) * 0.6f, 1e-5);
    StepFrames(40);
    EXPECT_NEAR(group->alpha, 0, 1e-5);

    // A higher speed saturates at once.
    pointer->fadeSpeed = 100;
    Press({300, 500});
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(CreativePointerTest, WithoutShowOnlyWhenHoldTheAlphaStaysAsAuthoredAndTheHandStillFollows)
{
    pointer->showOnlyWhenHold = false;
    group->alpha = 0.7f;
    Press({400, 300});
    StepFrames(20);
    Release({400, 300});
    StepFrames(5);
    EXPECT_EQ(group->alpha, 0.7f);
    ExpectNear(HandCentre(), {400, 300});
}

TEST_F(CreativePointerTest, TheHandEasesOntoTheFingerAtAnyScreenSize)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    struct Case {
        int width, height;
        Vec2 finger;
    } cases[] = {{540, 960, {100, 800}}, {1080, 1920, {900, 200}}, {800, 900, {20, 880}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ASSERT_TRUE(runtime().Service<Engine::Renderer>().UseSoftwareTarget(c.width, c.height));
        runtime().Service<Engine::Input>().SetScreenSize({float(c.width), float(c.height)});
        Vec2 before = HandCentre();
        Press(c.finger);
        ExpectNear(HandCentre(), before + (c.finger - before) * 0.4f);
        StepFrames(30);
        ExpectNear(HandCentre(), c.finger);
        Release(c.finger);
    }

    // Axis and offset bend the input position before it is followed.
    pointer->axis = {0.5f, 1};
    pointer->offset = {10, -20};
    Press({400, 600});
    StepFrames(30);
    ExpectNear(HandCentre(), {210, 580});
}

TEST_F(CreativePointerTest, EachPressTakesTheNextRippleAndAPressBeyondThemRestartsTheOldest)
{
    const Vec2 presses[] = {{100, 100}, {200, 300}, {300, 500}};
    for (int i = 0; i < 3; ++i) {
        Tap(presses[i]);
        EXPECT_TRUE(Ripple(i).gameObject().activeSelf()) << i;
        ExpectNear(RippleCentre(i), presses[i]);
    }
    EXPECT_EQ(pointer->ClickIndex(), 0);
    EXPECT_EQ(RunningTweens(), 6u); // scale and colour of each

    StepSeconds(0.25f);
    EXPECT_GT(RippleScale(0), 2.5f);
    EXPECT_LT(RippleScale(0), 5);
    EXPECT_LT(Ripple(0).color.a, 0.6f);

    // The oldest starts over from nothing and white, at the new place, with one pair of tweens:
    // one frame into a fresh 1 s scale and 0.5 s colour tween, with the default ease (out-quad).
    Press({450, 700});
    auto outQuad = [](float u) { return 1 - (1 - u) * (1 - u); };
    const float frame = 1.0f / 60;
    EXPECT_NEAR(RippleScale(0), 5 * outQuad(frame), 1e-4);
    EXPECT_NEAR(Ripple(0).color.a, 1 - outQuad(frame / 0.5f), 1e-4);
    EXPECT_EQ(Ripple(0).color.r, 1);
    ExpectNear(Ripple(0).rectTransform()->ScreenRect().Center(), {450, 700});
    EXPECT_EQ(RunningTweens(), 6u);
    EXPECT_EQ(pointer->ClickIndex(), 1);

    // Real time: a paused game does not stop it; it ends grown and faded, and stays so.
    runtime().time().timeScale = 0;
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(RippleScale(0), 5);
    EXPECT_EQ(Ripple(0).color, ClearWhite);
    EXPECT_TRUE(Ripple(0).gameObject().activeSelf());
}

TEST_F(CreativePointerTest, TheHandShowsThePressedPictureFromPressToRelease)
{
    Press({300, 300});
    EXPECT_EQ(hand->sprite, Pressed);
    StepFrames(10);
    EXPECT_EQ(hand->sprite, Pressed);
    Release({300, 300});
    EXPECT_EQ(hand->sprite, Released);
}

TEST_F(CreativePointerTest, ATapPlaysTheBurstTenUnitsInFrontOfTheCameraWithOrWithoutClicks)
{
    for (bool showClicks : {true, false}) {
        SCOPED_TRACE(showClicks ? "clicks shown" : "clicks hidden");
        pointer->showClicks = showClicks;
        burst->Stop();
        Engine::Random untouched = runtime().random();
        Tap({270 + 96, 480 + 192});
        EXPECT_TRUE(burst->isPlaying());
        EXPECT_EQ(runtime().random().Value(), untouched.Value()) << "the game's random draws are its own";
        EXPECT_EQ(burst->transform().position(), (Vec3{1, 2, 0}));
    }
    // With clicks hidden, the second tap neither took a ripple nor changed the hand.
    EXPECT_EQ(pointer->ClickIndex(), 1);
    EXPECT_FALSE(Ripple(1).gameObject().activeSelf());
    EXPECT_EQ(hand->sprite, Released);

    // A long press is no tap.
    burst->Stop();
    Press({100, 100});
    StepSeconds(0.5f);
    Release({100, 100});
    EXPECT_FALSE(burst->isPlaying());
}

TEST_F(CreativePointerTest, WithClicksHiddenNeitherRipplesNorTheHandChange)
{
    pointer->showClicks = false;
    Press({300, 300});
    EXPECT_EQ(hand->sprite, Released);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Ripple(i).gameObject().activeSelf());
    EXPECT_EQ(RunningTweens(), 0u);
    EXPECT_FLOAT_EQ(group->alpha, 0.4f); // the fade is not a click
}

TEST_F(CreativePointerTest, SwitchedOffItStopsItsRipplesWhereTheyAreAndHearsNoTaps)
{
    Tap({100, 100});
    Tap({200, 200});
    StepSeconds(0.2f);
    pointer->gameObject().SetActive(false);
    EXPECT_EQ(RunningTweens(), 0u);
    float scale = RippleScale(0);
    Color color = Ripple(0).color;
    StepSeconds(1);
    EXPECT_EQ(RippleScale(0), scale);
    EXPECT_EQ(Ripple(0).color, color);

    burst->Stop();
    Tap({300, 300});
    EXPECT_FALSE(burst->isPlaying());
    pointer->gameObject().SetActive(true);
    Tap({300, 300});
    EXPECT_TRUE(burst->isPlaying());
}

TEST_F(CreativePointerTest, WithoutRippleImagesOrPointerGroupItSaysWhatIsMissingAndTheRestWorks)
{
    pointer->clicks.clear();
    Tap({100, 100});
    Tap({200, 200});
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "CreativePointer 'Canvas/Creative Pointer': clicks is empty"));
    EXPECT_EQ(pointer->ClickIndex(), 0);
    EXPECT_TRUE(burst->isPlaying());
    Press({300, 300});
    EXPECT_EQ(hand->sprite, Pressed);
    Release({300, 300});

    // Without the pointer group nothing follows, and it says so when switched on.
    pointer->gameObject().SetActive(false);
    pointer->pointer = nullptr;
    pointer->gameObject().SetActive(true);
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, "CreativePointer 'Canvas/Creative Pointer': pointer is not set"));
    Vec2 before = HandCentre();
    Tap({500, 900});
    EXPECT_EQ(HandCentre(), before);
    EXPECT_TRUE(burst->isPlaying());
}

} // namespace
} // namespace Loomwork::Modules::CreativeSystem
