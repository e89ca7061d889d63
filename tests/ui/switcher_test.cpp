// The on/off switcher through the finger: placement on enable, toggling clicks, half-width drags
// and overlapping animations.

#include "switcher_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

const Engine::Color Green{0, 1, 0, 1};
const Engine::Color Red{1, 0, 0, 1};

TEST_F(SwitcherTest, EachEnablePlacesTheHandleAtOnceForInitValue)
{
    for (bool initValue : {true, false}) {
        Switcher* switcher = CreateSwitcher([&](Switcher& s) { s.initValue = initValue; });
        EXPECT_FLOAT_EQ(switcher->HandlePos(), 15) << initValue;
        EXPECT_EQ(switcher->IsOn(), initValue);
        EXPECT_EQ(HandleX(), initValue ? 15 : -15);
        EXPECT_EQ(HandleColor(), initValue ? Green : Red);
        // Only a change is announced: the value starts off.
        EXPECT_EQ(changes, initValue ? std::vector<bool>{true} : std::vector<bool>{});
        switcher->gameObject().SetActive(false);
    }

    Switcher* switcher = CreateSwitcher();
    Tap(Screen({0, 0}));
    EXPECT_FALSE(switcher->IsOn());
    switcher->gameObject().SetActive(false);
    switcher->gameObject().SetActive(true);
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(HandleX(), 15);
}

TEST_F(SwitcherTest, ATapTogglesWithTheClickSoundAndSlidesTheHandleOnGameTime)
{
    SetUpSound();
    Switcher* switcher = CreateSwitcher();
    changes.clear();
    Tap(Screen({0, 0}));
    EXPECT_FALSE(switcher->IsOn());
    EXPECT_EQ(changes, std::vector<bool>{false});
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_GT(HandleX(), -15); // on its way
    StepSeconds(0.35f);
    EXPECT_EQ(HandleX(), -15);
    EXPECT_EQ(HandleColor(), Red);

    // The tweens keep the library's default time: a paused game holds the handle where it is.
    runtime().time().timeScale = 0;
    Tap(Screen({0, 0}));
    StepSeconds(0.35f);
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(HandleX(), -15);
    runtime().time().timeScale = 1;
    StepSeconds(0.35f);
    EXPECT_EQ(HandleX(), 15);
    EXPECT_EQ(HandleColor(), Green);
}

TEST_F(SwitcherTest, ADragPastHalfTheContainerSetsTheValueByDirectionAndNeverClicks)
{
    SetUpSound();
    // Half of 120 canvas units is 30 pixels on this half-scale screen; a drag left is positive d.
    struct Case {
        bool from;
        float dx;
        bool to;
    } cases[] = {
        {true, -30, true},  // exactly half: nothing
        {true, -31, false}, // one pixel more, leftwards: off
        {true, 31, true},   // rightwards when on: nothing changes
        {false, -31, false}, {false, 30, false}, {false, 31, true},
    };
    for (const Case& c : cases) {
        Switcher* switcher = CreateSwitcher([&](Switcher& s) { s.initValue = c.from; });
        changes.clear();
        Drag(c.dx);
        EXPECT_EQ(switcher->IsOn(), c.to) << c.from << " " << c.dx;
        EXPECT_EQ(changes.size(), c.to != c.from ? 1u : 0u) << c.from << " " << c.dx;
        StepSeconds(0.35f);
        EXPECT_EQ(HandleX(), c.to ? 15 : -15) << c.from << " " << c.dx;
        switcher->gameObject().SetActive(false);
    }
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(SwitcherTest, TwoTogglesWithinTheAnimationEndOnTheFinalState)
{
    Switcher* switcher = CreateSwitcher();
    Tap(Screen({0, 0}));
    StepSeconds(0.05f);
    Tap(Screen({0, 0}));
    EXPECT_TRUE(switcher->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(HandleX(), 15);
    EXPECT_EQ(HandleColor(), Green);
}

TEST_F(SwitcherTest, SettingIsOnAnnouncesAChangeButLeavesTheHandle)
{
    Switcher* switcher = CreateSwitcher();
    switcher->SetIsOn(true);
    switcher->SetIsOn(false);
    StepSeconds(0.4f);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(HandleX(), 15);
    EXPECT_EQ(HandleColor(), Green);
}

} // namespace
} // namespace Loomwork::UI::Testing
