// Slider values: range mapping, whole numbers, change events, and the pointer on track and handle.

#include "ui_fixture.h"

#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

#include <vector>

namespace Engine {
namespace {

using Testing::UiTest;

// Holds one slider with its default range and records each value it reports, so tests can compare
// both the state and the exact list of events.
class SliderTest : public UiTest {
protected:
    // A slider 800 wide (400 pixels) at the screen centre, with a fill and a 40-wide handle.
    void SetUp() override
    {
        RectTransform* root = Element("Slider", nullptr, {}, {800, 60});
        slider = root->gameObject().AddComponent<Slider>();
        // Both areas stretch over the whole slider, so an anchor fraction inside them is the same
        // fraction of the track.
        RectTransform* fillArea = Element("Fill Area", &root->gameObject(), {}, {0, 0}, {0, 0}, {1, 1});
        // The fill has no size of its own, so its extent comes wholly from the anchors the slider
        // sets.
        fill = Element("Fill", &fillArea->gameObject(), {}, {0, 0});
        RectTransform* slideArea = Element("Handle Area", &root->gameObject(), {}, {0, 0}, {0, 0}, {1, 1});
        handle = Element("Handle", &slideArea->gameObject(), {}, {40, 0});
        handle->gameObject().AddComponent<Image>();
        root->gameObject().AddComponent<Image>(); // the track catches presses
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    // The screen point at a fraction of the track.
    static Vec2 Track(float fraction) { return {70 + 400 * fraction, 480}; }

    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndMappedOntoTheRange)
{
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f}, {0, 1, false, 1.5f, 1, 1},    {0, 1, false, -2, 0, 0},
        {0, 10, true, 3.6f, 4, 0.4f},       {0, 10, true, 3.4f, 3, 0.3f}, {-50, 50, false, 25, 25, 0.75f},
        {0.5f, 1, false, 0.5f, 0.5f, 0},    {2, 2, false, 7, 2, 0},
    };
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.min << ".." << c.max << " set " << c.set;
        EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized) << c.min << ".." << c.max << " set " << c.set;
    }
}

TEST_F(SliderTest, ChangesAreRaisedOnlyWhenTheValueChanges)
{
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2); // clamped to 1
    slider->SetValue(1);
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
    slider->SetRange(0.5f, 1); // moves the value into the new range
    slider->SetRange(0, 1);    // the value fits: nothing
    // The three events are the first 0.5, the 2 clamped to 1, and the move from 0.2 up to the new
    // minimum of 0.5. The repeated values and the silent set add none.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1, 0.5f}));
}

TEST_F(SliderTest, FillAndHandleFollowTheValue)
{
    slider->SetValue(0.3f);
    EXPECT_EQ(fill->anchorMax, (Vec2{0.3f, 1}));
    EXPECT_EQ(handle->anchorMin, (Vec2{0.3f, 0}));
    EXPECT_NEAR(handle->ScreenRect().Center().x, Track(0.3f).x, 0.01f);
    // From right to left the fraction is mirrored: 0.25 puts the handle at 1 - 0.25 = 0.75, and
    // the fill starts there.
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(0.25f);
    EXPECT_EQ(fill->anchorMin, (Vec2{0.75f, 0}));
    EXPECT_NEAR(handle->ScreenRect().Center().x, Track(0.75f).x, 0.01f);
}

TEST_F(SliderTest, PressOnTheTrackJumpsAndDraggingFollowsFromTheFirstMove)
{
    // The handle still sits at the left end, so this press hits the bare track and the value jumps
    // at once.
    Press(Track(0.75f));
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    MoveTo(Track(0.75f) + Vec2{2, 0}); // under the drag threshold, still followed
    // Two pixels of a 400 pixel track are 0.005.
    EXPECT_FLOAT_EQ(slider->Value(), 0.755f);
    MoveTo({900, 480}); // past the end
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    Release({900, 480});
    // The release repeats the last position and so adds no fourth event.
    EXPECT_EQ(changes, (std::vector<float>{0.75f, 0.755f, 1}));
}

TEST_F(SliderTest, PressOnTheHandleKeepsTheGrabOffset)
{
    slider->SetValue(0.5f);
    changes.clear();
    // The handle is 40 units wide, which is 10 pixels to either side of its centre, so an offset
    // of 8 still hits it.
    Press(Track(0.5f) + Vec2{8, 0}); // on the handle, right of its centre
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
    MoveTo(Track(0.6f) + Vec2{8, 0});
    // The pointer is at 318 and the kept offset of 8 puts the handle centre at 310, which is 0.6.
    // Without the offset the value would be 0.62.
    EXPECT_NEAR(slider->Value(), 0.6f, 1e-5f);
    Release(Track(0.6f) + Vec2{8, 0});
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer)
{
    slider->interactable = false;
    Press(Track(0.8f));
    MoveTo(Track(0.9f));
    Release(Track(0.9f));
    EXPECT_FLOAT_EQ(slider->Value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, ToggleFlipsOnClickAndShowsItsMark)
{
    auto* box = Panel("Toggle", nullptr, {0, 400});
    auto* mark = Panel("Check", &box->gameObject(), {}, {60, 60});
    auto* toggle = box->gameObject().AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> values;
    toggle->onValueChanged.AddListener([&](bool on) { values.push_back(on); });
    // The toggle starts switched on, so the first tap turns it off. The mark covers the box's
    // centre, so the tap must reach the toggle through its child.
    Tap(Screen({0, 400}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->enabled());
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(mark->enabled());
    toggle->SetIsOn(true);
    // Only the tap is reported: the silent set raises nothing, and SetIsOn(true) then finds the
    // toggle already on.
    EXPECT_EQ(values, (std::vector<bool>{false}));
}

} // namespace
} // namespace Engine
