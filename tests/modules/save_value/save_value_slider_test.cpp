// The slider bound to a float saved value: its range taken once, the saved value shown on every
// enable, and the finger's changes written into the value.

#include "modules/save_value/save_value_slider.h"

#include "../../ui/slider_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace Loomwork::Modules::SaveValueSystem {
namespace {

class SaveValueSliderTest : public UI::Testing::SliderTest {
protected:
    void SetUp() override
    {
        SliderTest::SetUp();
        volume->itemID = "Volume";
        volume->minValue = 0.5f;
        volume->maxValue = 2;
        volume->initValue = 1;
        volume->Setup(Save());
    }
    SaveValueSlider* CreateBound()
    {
        return CreateSlider<SaveValueSlider>([this](Engine::Slider& s, SaveValueSlider& c) {
            s.SetValueWithoutNotify(0.2f); // authored outside the saved range
            c.saveValueFloat = volume;
        });
    }

    std::shared_ptr<SaveValueFloat> volume = std::make_shared<SaveValueFloat>();
};

TEST_F(SaveValueSliderTest, ItTakesTheRangeWhenCreatedAndTheValueOnEveryEnable)
{
    SaveValueSlider* control = CreateBound();
    EXPECT_EQ(slider->minValue, 0.5f);
    EXPECT_EQ(slider->maxValue, 2);
    EXPECT_EQ(slider->Value(), 1); // the saved value, not the authored one clamped into the range
    EXPECT_EQ(volume->CurrentValue(), 1);
    EXPECT_EQ(label->text, "50%");

    volume->maxValue = 4;
    volume->SetValue(3);
    control->gameObject().SetActive(false);
    control->gameObject().SetActive(true);
    EXPECT_EQ(slider->maxValue, 2); // the range was taken once
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(volume->CurrentValue(), 2); // the slider's value is written back
    EXPECT_EQ(label->text, "100%");
}

TEST_F(SaveValueSliderTest, TheFingersChangesAreSaved)
{
    CreateBound();
    volume->Save();
    ASSERT_FALSE(volume->HasChanged());
    Tap(UI::Testing::SliderTest::Along(0.75f));
    EXPECT_NEAR(volume->CurrentValue(), 1.625f, 0.01f);
    EXPECT_TRUE(volume->HasChanged());
    EXPECT_EQ(label->text, "81%");
}

} // namespace
} // namespace Loomwork::Modules::SaveValueSystem
