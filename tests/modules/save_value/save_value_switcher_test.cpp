// The switcher bound to a boolean saved value: what an enable writes back, toggles by the finger,
// and following changes made elsewhere only while enabled.

#include "modules/save_value/save_value_switcher.h"

#include "../../ui/switcher_fixture.h"

#include "engine/store/save_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Loomwork::Modules::SaveValueSystem {
namespace {

class SaveValueSwitcherTest : public UI::Testing::SwitcherTest {
protected:
    void SetUp() override
    {
        SwitcherTest::SetUp();
        vibration->itemID = "Vibration";
        vibration->initValue = true;
        Save().SetBool("SaveItemKeyBoolVibration", false); // the player turned it off in an earlier run
        vibration->Setup(Save());
        vibration->OnValueChanged.Add([this](bool v) { saved.push_back(v); });
    }
    SaveValueSwitcher* CreateBound(bool initValue = true)
    {
        return CreateSwitcher<SaveValueSwitcher>([&](SaveValueSwitcher& s) {
            s.saveValueBool = vibration;
            s.initValue = initValue; // not used: the saved value decides
        });
    }

    std::shared_ptr<SaveValueBool> vibration = std::make_shared<SaveValueBool>();
    std::vector<bool> saved;
};

TEST_F(SaveValueSwitcherTest, EnablingShowsTheSavedValueAtOnceAndWritesItBack)
{
    ASSERT_FALSE(vibration->HasChanged());
    SaveValueSwitcher* switcher = CreateBound(true);
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_EQ(HandleX(), -15); // placed at once, though an animated update ran first
    StepSeconds(0.4f);
    EXPECT_EQ(HandleX(), -15);
    EXPECT_EQ(saved, std::vector<bool>{false});
    EXPECT_TRUE(vibration->HasChanged()); // written at the next save though nobody touched it
    Save().SetBool("SaveItemKeyBoolVibration", true);
    vibration->Save();
    EXPECT_FALSE(Save().GetBool("SaveItemKeyBoolVibration", true));
}

TEST_F(SaveValueSwitcherTest, ATapWritesTheSavedValueAndAnnouncesOnce)
{
    SetUpSound();
    SaveValueSwitcher* switcher = CreateBound();
    saved.clear();
    changes.clear();
    Tap(Screen({0, 0}));
    EXPECT_TRUE(vibration->CurrentValue());
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(ClickSounds(), 1);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(HandleX(), 15);

    Drag(-31); // leftwards past half: off
    EXPECT_FALSE(vibration->CurrentValue());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(SaveValueSwitcherTest, ChangesMadeElsewhereAreFollowedOnlyWhileEnabled)
{
    SaveValueSwitcher* switcher = CreateBound();
    changes.clear();
    vibration->SetValue(true); // another screen, or the sound manager's owner
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(changes, std::vector<bool>{true});
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(HandleX(), 15);

    switcher->gameObject().SetActive(false);
    vibration->SetValue(false);
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(changes.size(), 1u);

    switcher->gameObject().SetActive(true);
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_EQ(HandleX(), -15);
}

} // namespace
} // namespace Loomwork::Modules::SaveValueSystem
