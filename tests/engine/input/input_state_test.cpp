/*
 * Pushes raw input events and checks what the game reads from them one frame later: held, pressed
 * and released states, pointer positions, and the notices of focus and quit. A push only queues an
 * event; stepping a frame turns it into state, so pushes come before the step and checks after it.
 * The tables are sequences, in which each row starts from the state the row before it left. Focus
 * loss is checked down to the touch layer, which must see the releases too.
 */
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

class InputStateTest : public HeadlessTest {
protected:
    Input& input() { return runtime().Service<Input>(); }
};

// One frame: what is pushed before it, and the state it must read as.
struct FrameCase {
    std::vector<InputEvent> push;
    // The three are independent: a press and release within one frame reads as pressed and
    // released but not held.
    bool held, pressed, released;
};

std::string FrameLabel(const std::vector<FrameCase>& frames, std::size_t i)
{
    return "frame " + std::to_string(i + 1) + " of " + std::to_string(frames.size());
}

TEST_F(InputStateTest, KeyHeldPressedAndReleasedPerFrame)
{
    const auto down = InputEvent::KeyDown(Key::S), up = InputEvent::KeyUp(Key::S);
    // The rows depend on their order. The repeated down, for example, is no new press only because
    // the key is still held from the first row.
    const std::vector<FrameCase> frames = {
        {{down}, true, true, false},     {{}, true, false, false}, // pressed lasts one frame
        {{down}, true, false, false},                              // a repeat of a held key is no new press
        {{up}, false, false, true},      {{}, false, false, false},
        {{down, up}, false, true, true}, // both within one frame
        {{up}, false, false, false},     // a release of a key not held is nothing
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (auto& e : frames[i].push) input().Push(e);
        StepFrames(1);
        EXPECT_EQ(input().GetKey(Key::S), frames[i].held) << FrameLabel(frames, i);
        EXPECT_EQ(input().GetKeyDown(Key::S), frames[i].pressed) << FrameLabel(frames, i);
        EXPECT_EQ(input().GetKeyUp(Key::S), frames[i].released) << FrameLabel(frames, i);
        // A key that was never pushed must stay quiet in every frame, so events cannot leak
        // between keys.
        EXPECT_FALSE(input().GetKey(Key::W) || input().GetKeyDown(Key::W)) << FrameLabel(frames, i);
    }
}

TEST_F(InputStateTest, PrimaryPointerIsFingerZero)
{
    const std::vector<FrameCase> frames = {
        {{InputEvent::PointerMove(0, {5, 6})}, false, false, false}, // hovering
        {{InputEvent::PointerDown(1, {7, 8})}, false, false, false}, // another finger
        {{InputEvent::PointerDown(0, {10, 20})}, true, true, false},
        {{InputEvent::PointerMove(0, {30, 40})}, true, false, false},
        {{InputEvent::PointerUp(0, {50, 60})}, false, false, true},
        {{InputEvent::PointerDown(0, {1, 2}), InputEvent::PointerUp(0, {3, 4})}, false, true, true},
    };
    // One position for each row above, so both lists must grow together. The second stays at {5,
    // 6} because finger 1 does not move the primary pointer, and the last is where the release
    // lay.
    const std::vector<Vec2> positions = {{5, 6}, {5, 6}, {10, 20}, {30, 40}, {50, 60}, {3, 4}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        for (auto& e : frames[i].push) input().Push(e);
        StepFrames(1);
        EXPECT_EQ(input().GetPointer(), frames[i].held) << FrameLabel(frames, i);
        EXPECT_EQ(input().GetPointerDown(), frames[i].pressed) << FrameLabel(frames, i);
        EXPECT_EQ(input().GetPointerUp(), frames[i].released) << FrameLabel(frames, i);
        EXPECT_EQ(input().PointerPosition(), positions[i]) << FrameLabel(frames, i);
    }
    // Finger 1 went down in the second frame and was never lifted, so it is held through all that
    // finger 0 did since.
    EXPECT_TRUE(input().IsFingerHeld(1));
    EXPECT_EQ(input().FingerPosition(1), (Vec2{7, 8}));
}

// Notes the frames in which it sees left Shift pressed.
class ShiftProbe : public Component {
    KORVEND_COMPONENT(ShiftProbe)
public:
    std::vector<std::uint64_t> pressedFrames;
    void Update() override
    {
        // A press reads as new for one frame only, so a held key adds a single entry.
        if (runtime().Service<Input>().GetKeyDown(Key::LeftShift)) pressedFrames.push_back(runtime().time().frameCount);
    }
};

TEST_F(InputStateTest, ComponentsReadThePressInTheFrameItArrives)
{
    auto* probe = Create("Probe")->AddComponent<ShiftProbe>();
    StepFrames(2);
    // Two frames have run, so events pushed now belong to frame 3, the number the probe must note.
    EXPECT_EQ(input().PollFrame(), 3u);
    input().Push(InputEvent::KeyDown(Key::LeftShift));
    StepFrames(3);
    // The key stays down for all three frames, yet only the first of them counts as the press.
    EXPECT_EQ(probe->pressedFrames, (std::vector<std::uint64_t>{3}));
}

TEST_F(InputStateTest, OutOfRangeFingersAndEmptyEventsAreDropped)
{
    // Fingers run from 0 to MaxFingers - 1, so this is the first index past the end, 16.
    input().Push(InputEvent::PointerDown(Input::MaxFingers, {1, 1}));
    input().Push(InputEvent::PointerDown(-1, {1, 1}));
    input().Push(InputEvent{}); // an empty event is dropped silently
    StepFrames(1);
    EXPECT_TRUE(input().frameEvents().empty());
    // Two bad fingers were pushed in the same frame, but only one warning is logged.
    EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log().Contains("finger 16 ignored"));
}

// Records the application notifications it receives.
class AppListener : public Component {
    KORVEND_COMPONENT(AppListener)
public:
    std::vector<std::string> calls;
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
};

TEST_F(InputStateTest, FocusAndQuitReachTheRuntime)
{
    auto* listener = Create("App")->AddComponent<AppListener>();
    input().Push(InputEvent::FocusLost());
    StepFrames(1);
    EXPECT_FALSE(input().focused());
    input().Push(InputEvent::FocusGained());
    StepFrames(1);
    EXPECT_TRUE(input().focused());
    EXPECT_FALSE(runtime().quitRequested());

    input().Push(InputEvent::Quit());
    // Five frames are asked for, but only the first runs. With the two before it the frame count
    // ends at 3.
    StepFrames(5); // the quit frame runs to its end, then no more
    EXPECT_TRUE(runtime().quitRequested());
    EXPECT_EQ(runtime().time().frameCount, 3u);
    // One entry per change and in order: stepping further frames without a change must not repeat
    // a notice.
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"blur", "focus", "quit"}));
}

TEST_F(InputStateTest, FocusLossReleasesHeldKeysAndFingers)
{
    Touch& touch = runtime().Service<Touch>();
    std::vector<int> ups;
    touch.OnFingerUp().Add([&](Finger& f) { ups.push_back(f.index()); });
    // A key and two fingers are brought down and given a frame, so that they are truly held when
    // the focus goes.
    input().Push(InputEvent::KeyDown(Key::LeftShift));
    input().Push(InputEvent::PointerDown(0, {100, 100}));
    input().Push(InputEvent::PointerDown(3, {200, 200}));
    StepFrames(1);

    // No release is pushed for any of them. Input must make the releases up itself, or they would
    // read as held for as long as the window is away.
    input().Push(InputEvent::FocusLost());
    StepFrames(1);
    EXPECT_FALSE(input().GetKey(Key::LeftShift));
    EXPECT_TRUE(input().GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(input().GetPointer());
    EXPECT_TRUE(input().GetPointerUp());
    // The made-up releases pass through Touch like real ones, in finger order, and its list is
    // empty afterwards.
    EXPECT_EQ(ups, (std::vector<int>{0, 3}));
    EXPECT_TRUE(touch.fingers().empty());

    // The platform's late release of the same key is nothing new.
    input().Push(InputEvent::KeyUp(Key::LeftShift));
    StepFrames(1);
    // The key was already up, so the late release must not read as a second one.
    EXPECT_FALSE(input().GetKeyUp(Key::LeftShift));
}

} // namespace
} // namespace Engine
