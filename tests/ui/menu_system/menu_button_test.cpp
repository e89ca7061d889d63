// Menu buttons pressed by a finger: opening and closing by name, closing their own menu, and
// their names for authoring tools.

#include "ui/menu_system/menu_button.h"

#include "menu_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

using MenuSystem::MenuButton;
using MenuSystem::MenuButtonType;

// These tests put a MenuButton on the screen, tap it with a simulated finger and check which menus
// are open and how many click sounds were played. The menus come from CreateManager, and tests
// that count clicks call SetUpSound first. AddMenuButton and TapButton share one screen position,
// so a button is reached wherever it sits in the hierarchy. The naming test taps nothing and reads
// GetButtonName directly.
class MenuButtonTest : public MenuTest {
protected:
    // A button at the bottom of the screen, inside `menu` when one is given.
    MenuButton* AddMenuButton(MenuButtonType type, Engine::GameObject* parent = nullptr)
    {
        // TapButton aims at this same point; move one and the other must follow, or taps miss the
        // button.
        auto* button = Tappable("Button", parent, {0, -800})->AddComponent<MenuButton>();
        button->menuButtonType = type;
        return button;
    }
    void TapButton() { Tap(Screen({0, -800})); }
};

TEST_F(MenuButtonTest, CustomOpensThenClosesTheNamedMenusSkippingEmptyNames)
{
    SetUpSound();
    Menu* a = nullptr;
    Menu* b = nullptr;
    Menu* c = nullptr;
    CreateManager([&](MenuManager& m) {
        // With this off and B's own deactivation off below, B starts open while A and C start
        // closed, so one tap can show both an opening and a closing. C is in neither list and must
        // not change.
        m.closeAllAtStart = false;
        a = AddMenu("A");
        b = AddMenu("B");
        c = AddMenu("C");
        b->deactivateAtStart = false;
    });
    MenuButton* button = AddMenuButton(MenuButtonType::Custom);

    TapButton(); // the default lists hold only empty names
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FALSE(a->IsOpen());
    EXPECT_TRUE(b->IsOpen());

    // A name that no menu has must not stop the rest: A still opens and B still closes.
    button->toOpen = {"", "A", "Unknown"};
    button->toClose = {"B", ""};
    TapButton();
    EXPECT_TRUE(a->IsOpen());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_FALSE(c->IsOpen());
    EXPECT_EQ(ClickSounds(), 2);
}

// The open list is handled before the close list, so closing has the last word.
TEST_F(MenuButtonTest, ANameInBothListsEndsClosedAndItsOpeningIsStopped)
{
    Menu* menu = nullptr;
    CreateManager([&](MenuManager&) {
        menu = AddMenu("Shop");
        AddFade(*menu, true, true);
    });
    MenuButton* button = AddMenuButton(MenuButtonType::Custom);
    button->toOpen = {"Shop"};
    button->toClose = {"Shop"};
    TapButton();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_NEAR(Alpha(*menu), 1, 0.05f); // one frame into the close, which starts at the item's end value
    // Half a second outlasts the 0.4 s fade; an opening still running would have brought the
    // opacity back up.
    StepSeconds(0.5f);
    EXPECT_EQ(Alpha(*menu), 0);
    EXPECT_FALSE(Shown(*menu));
}

TEST_F(MenuButtonTest, CloseMeClosesTheMenuAroundItAndOutsideAnyMenuOnlyClicks)
{
    SetUpSound();
    Menu* menu = nullptr;
    CreateManager([&](MenuManager&) { menu = AddMenu("Settings"); });
    menu->Open();
    // The panel sits between button and menu, so the menu has to be found further up than the
    // direct parent.
    Engine::GameObject* panel = &Element("Panel", &menu->gameObject(), {}, {1080, 1920})->gameObject();
    AddMenuButton(MenuButtonType::CloseMe, panel);
    TapButton();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(Shown(*menu));

    // The first button was hidden along with its menu, so this tap at the same spot reaches the
    // new one. Finding no menu is not an error: the click sounds and nothing is logged.
    AddMenuButton(MenuButtonType::CloseMe);
    TapButton();
    EXPECT_EQ(ClickSounds(), 2);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(MenuButtonTest, NoneOnlyClicks)
{
    SetUpSound();
    Menu* menu = nullptr;
    CreateManager([&](MenuManager&) { menu = AddMenu("A"); });
    MenuButton* button = AddMenuButton(MenuButtonType::None);
    // Filled in to show that this type ignores the lists.
    button->toOpen = {"A"};
    TapButton();
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_FALSE(menu->IsOpen());
}

// Just the first entry of a list counts: {"", "Levels"} gives no Open part, although its second
// name is usable. Types other than Custom show their type and leave the lists out.
TEST_F(MenuButtonTest, ItsNameShowsTheFirstNameOfEachList)
{
    struct Case {
        MenuButtonType type;
        std::vector<std::string> toOpen, toClose;
        const char* name;
    } cases[] = {
        {MenuButtonType::Custom, {"Shop", "Levels"}, {"Start", "Game"}, "Button - Open => Shop - Close => Start"},
        {MenuButtonType::Custom, {"", "Levels"}, {"Start"}, "Button - Close => Start"},
        {MenuButtonType::Custom, {"Shop"}, {}, "Button - Open => Shop"},
        {MenuButtonType::Custom, {"", ""}, {"", ""}, "Button"},
        {MenuButtonType::None, {"Shop"}, {}, "Menu Button - None"},
        {MenuButtonType::CloseMe, {}, {}, "Menu Button - CloseMe"},
    };
    MenuButton* button = AddMenuButton(MenuButtonType::Custom);
    for (const Case& c : cases) {
        button->menuButtonType = c.type;
        button->toOpen = c.toOpen;
        button->toClose = c.toClose;
        EXPECT_EQ(button->GetButtonName(), c.name);
    }
}

} // namespace
} // namespace Loomwork::UI::Testing
