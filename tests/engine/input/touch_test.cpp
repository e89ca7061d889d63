/*
 * Drives the touch layer with pushed pointer events and checks the fingers it builds from them:
 * when they start and end, whether a release counts as a tap, where they lie on the screen, over
 * the interface and in the world. Touch reports through handler lists while a frame is stepped,
 * and the fixture's handlers write each call into a journal that the tests read afterwards. A
 * finger leaves Touch's list in the frame it is lifted, so the fixture keeps the last released one
 * alive to look at.
 */
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "support/headless_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

class TouchTest : public HeadlessTest {
protected:
    // The references can be bound here because the base fixture, with its runtime, is built before
    // these members.
    TouchTest() : touch(runtime().Service<Touch>()), input(runtime().Service<Input>())
    {
        auto note = [this](const char* what) {
            return [this, what](Finger& f) { journal.push_back(std::string(what) + std::to_string(f.index())); };
        };
        touch.OnFingerDown().Add(note("down"));
        touch.OnFingerUp().Add(note("up"));
        touch.OnFingerTap().Add(note("tap"));
        // Taking a shared pointer keeps the Finger readable after Touch has dropped it from its
        // list.
        touch.OnFingerUp().Add([this](Finger& f) { released = f.shared_from_this(); });
    }
    void Down(int finger, Vec2 p) { input.Push(InputEvent::PointerDown(finger, p)); }
    void Move(int finger, Vec2 p) { input.Push(InputEvent::PointerMove(finger, p)); }
    void Up(int finger, Vec2 p) { input.Push(InputEvent::PointerUp(finger, p)); }
    // Hands over the journal and leaves it empty, so each case sees only its own calls.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Touch& touch;
    Input& input;
    std::vector<std::string> journal;
    std::shared_ptr<Finger> released;
};

struct TapCase {
    const char* label;
    int heldFrames; // frames between the down and the up (60 per second)
    float moveX;    // how far the release lies from the start
    float timeScale;
    TouchSettings settings;
    bool tap;
};

TEST_F(TouchTest, ReleaseIsATapOnlyWhenQuickAndNear)
{
    const TouchSettings defaults;
    // The default limits show in the rows. At 60 frames a second, 11 frames are 0.183 seconds and
    // 13 are 0.217, on either side of 0.2; moves of 49 and 51 lie on either side of 50. A custom
    // setting lists the time first, then the distance.
    const std::vector<TapCase> cases = {
        {"same frame", 0, 0, 1, defaults, true},
        {"quick", 6, 0, 1, defaults, true},
        {"just under the time", 11, 0, 1, defaults, true},
        {"just over the time", 13, 0, 1, defaults, false},
        {"slow", 30, 0, 1, defaults, false},
        {"moved a little", 6, 49, 1, defaults, true},
        {"moved far", 6, 51, 1, defaults, false},
        {"paused game, quick", 6, 0, 0, defaults, true},
        {"paused game, slow", 30, 0, 0, defaults, false}, // age runs on unscaled time
        {"longer tap setting", 30, 0, 1, {0.6f, 50}, true},
        {"wider swipe setting", 6, 120, 1, {0.2f, 150}, true},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.label);
        touch.settings() = c.settings;
        runtime().time().timeScale = c.timeScale;
        Down(0, {100, 200});
        // With zero held frames nothing is stepped, so the press and the release arrive in the
        // same frame.
        StepFrames(c.heldFrames);
        Up(0, {100 + c.moveX, 200});
        StepFrames(1);
        std::vector<std::string> expected = {"down0", "up0"};
        // The tap is announced after the up, never in place of it.
        if (c.tap) expected.push_back("tap0");
        EXPECT_EQ(Take(), expected);
        ASSERT_TRUE(released);
        EXPECT_EQ(released->isTap(), c.tap);
        EXPECT_FALSE(released->isDown());
        EXPECT_NEAR(released->age(), float(c.heldFrames) / 60.0f, 1e-4f);
        EXPECT_EQ(released->startScreenPosition(), (Vec2{100, 200}));
        EXPECT_EQ(released->screenPosition(), (Vec2{100 + c.moveX, 200}));
        EXPECT_TRUE(touch.fingers().empty());
    }
}

TEST_F(TouchTest, FingersAreFollowedApart)
{
    Down(0, {10, 10});
    StepFrames(1);
    Down(1, {500, 900});
    Move(0, {20, 30});
    StepFrames(1);
    ASSERT_EQ(touch.fingers().size(), 2u);
    EXPECT_EQ(touch.fingers()[0]->index(), 0);
    EXPECT_EQ(touch.fingers()[1]->index(), 1);
    EXPECT_EQ(touch.FindFinger(0)->screenPosition(), (Vec2{20, 30}));
    // The delta covers the last frame only: from {10, 10} to {20, 30} is {10, 20}. A frame later,
    // with no move, it is back to zero.
    EXPECT_EQ(touch.FindFinger(0)->ScreenDelta(), (Vec2{10, 20}));
    EXPECT_EQ(touch.FindFinger(1)->screenPosition(), (Vec2{500, 900}));
    EXPECT_NEAR(touch.FindFinger(0)->age(), 1 / 60.0f, 1e-4f);
    // Age starts at zero in the frame of the press and grows from the next one on.
    EXPECT_EQ(touch.FindFinger(1)->age(), 0.0f);

    Up(1, {500, 900});
    StepFrames(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"down0", "down1", "up1", "tap1"}));
    ASSERT_EQ(touch.fingers().size(), 1u);
    EXPECT_EQ(touch.FindFinger(1), nullptr);
    EXPECT_EQ(touch.FindFinger(0)->ScreenDelta(), (Vec2{0, 0}));
    EXPECT_TRUE(touch.FindFinger(0)->isDown());
}

TEST_F(TouchTest, OverUiIsKnownAtTheStartAndNow)
{
    // The left strip is interface.
    touch.SetOverUiTest([](Vec2 p) { return p.x < 100; });
    std::vector<std::pair<bool, bool>> atDown; // (started over it, over it now)
    // Both flags are read inside the handler, so they must already be set when the down is
    // announced.
    touch.OnFingerDown().Add([&](Finger& f) { atDown.emplace_back(f.startedOverUi(), f.isOverUi()); });

    Down(0, {50, 500});  // on the interface, slides off
    Down(1, {300, 500}); // on the board, slides onto the interface
    StepFrames(1);
    EXPECT_EQ(atDown, (std::vector<std::pair<bool, bool>>{{true, true}, {false, false}}));

    Move(0, {300, 500});
    Move(1, {50, 500});
    StepFrames(1);
    Finger* a = touch.FindFinger(0);
    Finger* b = touch.FindFinger(1);
    EXPECT_TRUE(a->startedOverUi());
    EXPECT_FALSE(a->isOverUi());
    // The start flag is fixed at the press and the other follows the finger, so each finger now
    // has one of each.
    EXPECT_FALSE(b->startedOverUi());
    EXPECT_TRUE(b->isOverUi());

    // The interface may move under a still finger.
    touch.SetOverUiTest([](Vec2) { return false; });
    // No event is pushed for this frame: the test must be asked again even for a finger that does
    // not move.
    StepFrames(1);
    EXPECT_FALSE(b->isOverUi());
}

TEST_F(TouchTest, HandlersMayAddAndRemoveHandlersDuringDispatch)
{
    std::vector<std::string> calls;
    FingerEvent& taps = touch.OnFingerTap();
    // Both ids are declared before the handlers because the lambdas capture them by reference. c
    // gets its value only after the second handler is added, but before any tap.
    int a = 0, c = 0;
    a = taps.Add([&](Finger&) {
        calls.push_back("a");
        taps.Remove(a); // itself
    });
    taps.Add([&](Finger&) {
        calls.push_back("b");
        taps.Remove(c); // one not yet called
        // In the first tap the list holds two entries here, so "d" is added, yet it is not called
        // until the next tap. In the second tap it holds three, so no other copy is added.
        if (calls.size() < 3) taps.Add([&](Finger&) { calls.push_back("d"); });
    });
    c = taps.Add([&](Finger&) { calls.push_back("c"); });

    Down(0, {1, 1});
    Up(0, {1, 1});
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    Down(0, {1, 1});
    Up(0, {1, 1});
    StepFrames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "b", "d"}));
}

TEST_F(TouchTest, WorldPositionsGoThroughTheCameraConversion)
{
    Down(0, {100, 200});
    StepFrames(1);
    Finger* f = touch.FindFinger(0);
    EXPECT_EQ(f->GetWorldPosition(), (Vec3{100, 200, 0})); // no camera yet

    // Set while the finger is already down, so the positions asked for below use the conversion in
    // force at the time of asking.
    touch.SetScreenToWorld([](Vec2 p) { return Vec3{p.x / 100, p.y / 100, -10}; });
    Move(0, {300, 400});
    Up(0, {300, 400});
    StepFrames(1);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->GetWorldPosition(), (Vec3{3, 4, -10}));
    // The start is kept as a screen position and converted on request: {100, 200} gives {1, 2,
    // -10}, although there was no conversion when the finger went down.
    EXPECT_EQ(released->GetStartWorldPosition(), (Vec3{1, 2, -10}));
    EXPECT_EQ(touch.ScreenToWorld({50, 50}), (Vec3{0.5f, 0.5f, -10}));
}

} // namespace
} // namespace Engine
