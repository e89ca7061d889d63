/*
 * Checks which level number a CurrentLevelDisplay writes into the Text on its own object, for its
 * four types, for a value outside them and with no manager. The fixture stores both counters as
 * 100 and sets up a LevelsManager from them. CreateDisplay then wires a display while inactive and
 * activates it, because the number is taken at that moment. A win made later shows only after the
 * display is disabled and enabled again.
 */
#include "modules/levels/current_level_display.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "modules/levels/levels_manager.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace Loomwork::Modules::LevelsSystem {
namespace {

using Type = CurrentLevelDisplay::CurrentLevelType;

class CurrentLevelDisplayTest : public Testing::FrameworkTest {
protected:
    LevelsManager* levels = nullptr;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Both counters are stored before Setup reads them. 100 is the last level of the default
        // count, so a single win makes the first counter loop while the second runs on.
        Save().SetInt("CurrentLevelKey", 100);
        Save().SetInt("CurrentContinuesLevelKey", 100);
        levels = Create("Levels")->AddComponent<LevelsManager>();
        levels->Setup(InactiveRoot());
    }
    // A display of `type` on an object with its own Text, enabled once its fields are set.
    std::pair<CurrentLevelDisplay*, Engine::Text*> CreateDisplay(Type type, std::string prefix = "")
    {
        Engine::GameObject* object = Create("Level Display");
        object->SetActive(false);
        auto* text = object->AddComponent<Engine::Text>();
        auto* display = object->AddComponent<CurrentLevelDisplay>();
        display->type = type;
        display->prefix = std::move(prefix);
        object->SetActive(true);
        return {display, text};
    }
};

struct DisplayCase {
    Type type;
    const char* shown; // after winning level 100 of 100
    const char* name;
};

class CurrentLevelDisplayTypes : public CurrentLevelDisplayTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(CurrentLevelDisplayTypes, ShowsItsNumberAfterTheGameLoops)
{
    levels->WinCurrentLevel(1); // level 100 of 100: current 1, continued 101
    auto [display, text] = CreateDisplay(GetParam().type, "Level ");
    EXPECT_EQ(text->text, std::string("Level ") + GetParam().shown);
    EXPECT_EQ(display->GetDisplayName(), std::string("LevelDisplay => ") + GetParam().name);
}

// The two next types add one to their counter after the win: 1 + 1 = 2 and 101 + 1 = 102.
INSTANTIATE_TEST_SUITE_P(Cases, CurrentLevelDisplayTypes,
                         ::testing::Values(DisplayCase{Type::CurrentLevel, "1", "CurrentLevel"},
                                           DisplayCase{Type::NextLevel, "2", "NextLevel"},
                                           DisplayCase{Type::CurrentContinuesLevel, "101", "CurrentContinuesLevel"},
                                           DisplayCase{Type::NextContinuesLevel, "102", "NextContinuesLevel"}));

TEST_F(CurrentLevelDisplayTest, ItTakesTheNumberOnlyWhenEnabled)
{
    auto [display, text] = CreateDisplay(Type::CurrentContinuesLevel);
    EXPECT_EQ(text->text, "100");
    levels->WinCurrentLevel(1);
    EXPECT_EQ(text->text, "100");
    display->SetEnabled(false);
    display->SetEnabled(true);
    EXPECT_EQ(text->text, "101");
}

TEST_F(CurrentLevelDisplayTest, TheUnusedValueShowsNothing)
{
    // 2 is none of the handled types, so the text stays empty and the display name falls back to
    // the bare number.
    auto [display, text] = CreateDisplay(Type(2));
    EXPECT_EQ(text->text, "");
    EXPECT_EQ(display->GetDisplayName(), "LevelDisplay => 2");
}

TEST_F(CurrentLevelDisplayTest, WithoutALevelsManagerItShowsNothingAndSaysWhy)
{
    // The manager's object still exists; clearing Instance is enough, because the display finds
    // the manager through it.
    LevelsManager::Instance = nullptr;
    auto [display, text] = CreateDisplay(Type::CurrentLevel);
    EXPECT_EQ(text->text, "");
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "no LevelsManager is set up"));
}

} // namespace
} // namespace Loomwork::Modules::LevelsSystem
