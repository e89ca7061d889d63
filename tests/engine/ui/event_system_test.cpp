// Pointer event sequences: clicks, drags past and within the threshold, enter and exit, bubbling,
// and the hand-over of a press to an ancestor's drag.

#include "pointer_recorder.h"
#include "ui_fixture.h"

#include "engine/input/touch.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/text.h"

namespace Engine {
namespace {

using Testing::PointerRecorder;
using Testing::UiTest;
using Journal = std::vector<std::string>;

class EventSystemTest : public UiTest {
protected:
    Journal journal;
    // Hands over the entries written since the last call and clears the vector the recorders refer
    // to, so each expectation sees only the events of the step before it.
    Journal Take()
    {
        Journal out = journal;
        journal.clear();
        return out;
    }
    PointerRecorder* Record(GameObject& object, std::string label)
    {
        return object.AddComponent<PointerRecorder>(journal, std::move(label));
    }
};

TEST_F(EventSystemTest, TapRaisesEnterDownUpClickExit)
{
    auto* target = Panel("Target");
    Record(target->gameObject(), "t");
    Press({270, 480});
    EXPECT_EQ(Take(), (Journal{"t.Enter", "t.Down"}));
    Release({270, 480});
    EXPECT_EQ(Take(), (Journal{"t.Up", "t.Click", "t.Exit"}));
}

// A move counts as a drag from exactly the threshold on: 4.9 pixels still end in a click, while
// 5.0 raise BeginDrag and the first Drag together, and the release then gives EndDrag in place of
// Click.
TEST_F(EventSystemTest, ThePressBecomesADragAtTheThresholdAndThenRaisesNoClick)
{
    // 10 pixels at 1080 wide: 5 on this 540-wide screen.
    EXPECT_FLOAT_EQ(runtime().Service<EventSystem>().DragThresholdPixels(), 5);
    struct Case {
        float move;
        Journal whileMoving, atRelease;
    } cases[] = {
        {4.9f, {}, {"t.Up", "t.Click", "t.Exit"}},
        {5.0f, {"t.BeginDrag", "t.Drag"}, {"t.Up", "t.EndDrag", "t.Exit"}},
        {30.0f, {"t.BeginDrag", "t.Drag"}, {"t.Up", "t.EndDrag", "t.Exit"}},
    };
    // 400 canvas units are 200 pixels here, from 170 to 370, so even the 30 pixel move to 300
    // stays over the panel and no Exit comes before the release.
    auto* target = Panel("Target", nullptr, {}, {400, 400});
    auto* recorder = Record(target->gameObject(), "t");
    for (const Case& c : cases) {
        Press({270, 480});
        Take();
        MoveTo({270 + c.move, 480});
        EXPECT_EQ(Take(), c.whileMoving) << c.move;
        Release({270 + c.move, 480});
        EXPECT_EQ(Take(), c.atRelease) << c.move;
    }
    // Holds the last case only, since every drag overwrites it: 300 - 270.
    EXPECT_EQ(recorder->lastDragFromPress, (Vec2{30, 0}));
}

// The centre of Other lies at 270 + 400 / 2 = 470 pixels. Enter and Exit follow what is under the
// finger, while Drag, Up and EndDrag stay with the object that was pressed.
TEST_F(EventSystemTest, DragMovesAndEndsWhereverTheFingerGoes)
{
    auto* target = Panel("Target");
    auto* other = Panel("Other", nullptr, {400, 0});
    Record(target->gameObject(), "t");
    Record(other->gameObject(), "o");
    Press({270, 480});
    MoveTo({300, 480});
    Take();
    MoveTo({470, 480}); // over the other panel: the drag stays with its target
    EXPECT_EQ(Take(), (Journal{"t.Exit", "o.Enter", "t.Drag"}));
    Release({470, 480});
    EXPECT_EQ(Take(), (Journal{"t.Up", "t.EndDrag", "o.Exit"}));
}

// Left covers -250 to -50 and Right 50 to 250, which leaves a gap at 0. The parent stays under the
// finger throughout, so it gets one Enter and one Exit, each after its child's. The first move is
// 75 pixels and so also starts the drag.
TEST_F(EventSystemTest, EnterAndExitStopAtTheCommonAncestor)
{
    auto* parent = Panel("Parent", nullptr, {}, {600, 200});
    auto* left = Panel("Left", &parent->gameObject(), {-150, 0}, {200, 200});
    auto* right = Panel("Right", &parent->gameObject(), {150, 0}, {200, 200});
    Record(parent->gameObject(), "p");
    Record(left->gameObject(), "l");
    Record(right->gameObject(), "r");
    Press(Screen({-150, 0}));
    EXPECT_EQ(Take(), (Journal{"l.Enter", "p.Enter", "l.Down"}));
    MoveTo(Screen({0, 0})); // between the two: over the parent only
    EXPECT_EQ(Take(), (Journal{"l.Exit", "l.BeginDrag", "l.Drag"}));
    MoveTo(Screen({150, 0}));
    EXPECT_EQ(Take(), (Journal{"r.Enter", "l.Drag"}));
    Release(Screen({150, 0}));
    EXPECT_EQ(Take(), (Journal{"l.Up", "l.EndDrag", "r.Exit", "p.Exit"}));
}

// The label lies over the button and is what the ray hits; having no handlers, it leaves the
// events to its parent.
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatTakesThem)
{
    auto* button = Panel("Button", nullptr, {}, {400, 120});
    Record(button->gameObject(), "b");
    RectTransform* label = Element("Label", &button->gameObject(), {}, {300, 80});
    label->gameObject().AddComponent<Text>()->text = "Play"; // a raycast target without handlers
    EXPECT_EQ(ui().Raycast({270, 480}), &label->gameObject());
    Tap({270, 480});
    EXPECT_EQ(Take(), (Journal{"b.Enter", "b.Down", "b.Up", "b.Click", "b.Exit"}));
}

// The press travels 200 pixels, far past the threshold of 5, but a click needs press and release
// over the same object.
TEST_F(EventSystemTest, ReleaseOverAnotherObjectRaisesNoClick)
{
    // No drag handler anywhere: the press only travels.
    auto* a = Panel("A", nullptr, {-200, 0});
    auto* b = Panel("B", nullptr, {200, 0});
    int clicksA = 0, clicksB = 0;
    a->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicksA; });
    b->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicksB; });
    Press(Screen({-200, 0}));
    MoveTo(Screen({200, 0}));
    Release(Screen({200, 0}));
    EXPECT_EQ(clicksA + clicksB, 0);
    Tap(Screen({200, 0}));
    EXPECT_EQ(clicksB, 1);
}

// The button takes the press, so the strip records no Down. After 50 pixels the strip takes over
// as the ancestor with a drag handler. The button is let go at that moment, not at the release,
// and the strip gets EndDrag without an Up because the press was never its own.
TEST_F(EventSystemTest, SwipeStartedOnAButtonGoesToTheDraggingAncestorAndReleasesTheButton)
{
    auto* strip = Panel("Strip", nullptr, {}, {1000, 400});
    Record(strip->gameObject(), "s");
    auto* buttonImage = Panel("Button", &strip->gameObject());
    auto* button = buttonImage->gameObject().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Press({270, 480});
    EXPECT_TRUE(button->IsPressed());
    MoveTo({320, 480});
    EXPECT_FALSE(button->IsPressed());
    Release({320, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(Take(), (Journal{"s.Enter", "s.BeginDrag", "s.Drag", "s.EndDrag", "s.Exit"}));
}

// Both fingers go down in one frame and the second is lifted while the first still holds its
// panel. State kept for a single pointer would lose or mix these events.
TEST_F(EventSystemTest, FingersAreTrackedApart)
{
    auto* a = Panel("A", nullptr, {-200, 0});
    auto* b = Panel("B", nullptr, {200, 0});
    Record(a->gameObject(), "a");
    Record(b->gameObject(), "b");
    Push(InputEvent::PointerDown(0, Screen({-200, 0})));
    Push(InputEvent::PointerDown(1, Screen({200, 0})));
    StepFrames(1);
    Push(InputEvent::PointerUp(1, Screen({200, 0})));
    StepFrames(1);
    Push(InputEvent::PointerUp(0, Screen({-200, 0})));
    StepFrames(1);
    EXPECT_EQ(Take(), (Journal{"a.Enter", "a.Down", "b.Enter", "b.Down", "b.Up", "b.Click", "b.Exit", "a.Up", "a.Click",
                               "a.Exit"}));
}

TEST_F(EventSystemTest, TouchLibraryAsksTheUiWhetherAFingerIsOverIt)
{
    Panel("Panel", nullptr, {0, 400}, {400, 200});
    // Each flag starts as the opposite of the first value expected from it, so a callback that
    // never ran fails the test.
    bool downOverUi = false, tapOverUi = true;
    auto& touch = runtime().Service<Touch>();
    touch.OnFingerDown().Add([&](Finger& f) { downOverUi = f.startedOverUi(); });
    touch.OnFingerTap().Add([&](Finger& f) { tapOverUi = f.isOverUi(); });
    Press(Screen({0, 400}));
    EXPECT_TRUE(downOverUi);
    Release(Screen({0, 400}));
    Tap(Screen({0, -400}));
    EXPECT_FALSE(downOverUi);
    EXPECT_FALSE(tapOverUi);
}

} // namespace
} // namespace Engine
