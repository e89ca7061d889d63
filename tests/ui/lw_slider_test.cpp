// The percentage slider: its text against the slider's maximum, on enable and as the finger moves it.

#include "ui/lw_slider.h"

#include "slider_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

TEST_F(SliderTest, TheTextIsTheValueAsAWholePercentageOfTheMaximum)
{
    struct Case {
        float min, max, value;
        const char* text;
    } cases[] = {
        {0, 1, 0.257f, "26%"}, {0, 2, 1, "50%"}, {0.5f, 1, 0.5f, "50%"}, // the minimum is not subtracted
        {0, 1, 0.125f, "13%"},                                           // halves round away from zero
        {0, 1, 1, "100%"},     {0, 1, 0, "0%"},  {-1, 0, -0.5f, "0%"},   // no maximum to measure by
    };
    for (const Case& c : cases) {
        CreateSlider<LwSlider>([&](Engine::Slider& s, LwSlider&) {
            s.minValue = c.min;
            s.maxValue = c.max;
            s.SetValueWithoutNotify(c.value);
        });
        EXPECT_EQ(label->text, c.text) << c.min << ".." << c.max << " at " << c.value; // shown on enable
        slider->gameObject().SetActive(false);
    }
}

TEST_F(SliderTest, TheTextFollowsTheFinger)
{
    CreateSlider<LwSlider>([](Engine::Slider& s, LwSlider&) { s.maxValue = 2; });
    EXPECT_EQ(label->text, "0%");
    Press(Along(0.75f));
    EXPECT_NEAR(slider->Value(), 1.5f, 0.01f);
    EXPECT_EQ(label->text, "75%");
    MoveTo(Along(0.3f));
    Release(Along(0.3f));
    EXPECT_EQ(label->text, "30%");
}

TEST_F(SliderTest, WithoutATextItOnlyFollows)
{
    LwSlider* control = CreateSlider<LwSlider>([](Engine::Slider&, LwSlider& c) { c.currentValueText.Reset(); });
    Tap(Along(0.5f));
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(control->slider.Get(), slider); // taken from its own object
}

} // namespace
} // namespace Loomwork::UI::Testing
