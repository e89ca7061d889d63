// Menus: set-up by their manager, opening and closing at once and through their animation items,
// and what a re-open during a close leaves behind.

#include "menu_fixture.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

// These tests build menus inside CreateManager's callback, so their settings are in place before
// the manager wakes, then open and close them, mostly by name through the manager. They watch
// three things that can change at different moments: IsOpen, which turns at the call; Shown, which
// stays true until a closing animation ends; and Alpha. AddFade's default is a linear 0.4 s fade,
// so a 0.2 s step lands halfway and 0.5 s is past the end. Here, a table of start settings is
// checked on a new manager per case.
TEST_F(MenuTest, SetUpClosesOpensAndPlacesMenusByTheirSettings)
{
    struct Case {
        const char* what;
        bool deactivateAtStart, closeAllAtStart, isToOpenAtStart, resetPosAtStart;
        bool open;
        Engine::Vec2 position;
    } cases[] = {
        {"deactivated", true, false, false, true, false, {0, 0}},
        {"left open", false, false, false, false, true, {0, 300}},
        {"closed with all", false, true, false, true, false, {0, 0}},
        {"opened at start", true, true, true, true, true, {0, 0}},
    };
    for (const Case& c : cases) {
        Menu* menu = nullptr;
        Menu* sibling = nullptr;
        MenuManager* manager = CreateManager([&](MenuManager& m) {
            menu = AddMenu("Menu");
            sibling = AddMenu("Sibling");
            // With its own deactivation off, the sibling shows what closeAllAtStart does by
            // itself. Being added second, it is also the last child until the other menu is moved
            // past it.
            sibling->deactivateAtStart = false;
            menu->deactivateAtStart = c.deactivateAtStart;
            menu->resetPosAtStart = c.resetPosAtStart;
            // Neither 0 nor 1, so any write to the opacity during set-up shows.
            menu->gameObject().GetComponent<Engine::CanvasGroup>()->alpha = 0.25f;
            m.closeAllAtStart = c.closeAllAtStart;
            if (c.isToOpenAtStart) m.toOpenAtStart = menu;
        });
        // The managers of earlier cases are not removed, so Instance has to move on to the newest.
        EXPECT_EQ(MenuManager::Instance, manager) << c.what;
        EXPECT_EQ(menu->IsOpen(), c.open) << c.what;
        EXPECT_EQ(Shown(*menu), c.open) << c.what;
        EXPECT_EQ(menu->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition, c.position) << c.what;
        // Only the menu opened at start gets full opacity and the top of the drawing order.
        EXPECT_EQ(Alpha(*menu), c.isToOpenAtStart ? 1.0f : 0.25f) << c.what;
        EXPECT_EQ(IsLast(*menu), c.isToOpenAtStart) << c.what;
        EXPECT_EQ(sibling->IsOpen(), !c.closeAllAtStart) << c.what;
    }
}

TEST_F(MenuTest, AMenuTakesItsOwnOpacityGroupOnlyWhenNoneIsSet)
{
    Engine::CanvasGroup* shared = nullptr;
    Menu* own = nullptr;
    Menu* given = nullptr;
    CreateManager([&](MenuManager&) {
        shared = Element("Shared group")->gameObject().AddComponent<Engine::CanvasGroup>();
        own = AddMenu("Own");
        given = AddMenu("Given");
        given->canvasGroup = shared;
    });
    EXPECT_EQ(own->canvasGroup.Get(), own->gameObject().GetComponent<Engine::CanvasGroup>());
    EXPECT_EQ(given->canvasGroup.Get(), shared);

    // Both groups start transparent, so the one that opening writes to stands out.
    shared->alpha = 0;
    given->gameObject().GetComponent<Engine::CanvasGroup>()->alpha = 0;
    given->Open();
    EXPECT_EQ(shared->alpha, 1); // opened at once: the authored group is the one made opaque
    EXPECT_EQ(Alpha(*given), 0);
}

TEST_F(MenuTest, OpeningAtOnceMakesItOpaqueAndTopmostAndRepeatsChangeNothing)
{
    Menu* a = nullptr;
    Menu* b = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) {
        a = AddMenu("A");
        b = AddMenu("B");
        b->setAsLastChild = false;
    });
    a->gameObject().GetComponent<Engine::CanvasGroup>()->alpha = 0; // as an earlier fade left it

    manager->TryOpen("A");
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(Shown(*a));
    EXPECT_EQ(Alpha(*a), 1);
    EXPECT_TRUE(IsLast(*a));

    manager->TryOpen("B"); // opened, but left where it is drawn
    EXPECT_TRUE(Shown(*b));
    EXPECT_TRUE(IsLast(*a));

    // B is put on top by hand; otherwise A would be last already and a repeated move would go
    // unnoticed.
    b->transform().SetAsLastSibling();
    manager->TryOpen("A"); // already open: not moved back on top
    EXPECT_FALSE(IsLast(*a));

    manager->TryClose("A");
    a->gameObject().GetComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    EXPECT_FALSE(Shown(*a));
    manager->TryClose("A");
    // Names without a menu are ignored silently, which the empty log below confirms.
    manager->TryOpen("Nothing by this name");
    manager->TryClose("Nothing by this name");
    EXPECT_EQ(Alpha(*a), 0.5f); // closing at once leaves the opacity alone
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(MenuTest, AnimatedMenusStayActiveWhileClosingAndPlayInAPause)
{
    Menu* menu = nullptr;
    TestFadeItem* fade = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) {
        menu = AddMenu("Pause");
        fade = AddFade(*menu, true, true);
        // Added after Pause, so Pause becomes the last child only if opening moves it.
        AddMenu("Other")->deactivateAtStart = false;
    });
    // Scaled time now stands still, so the fades below must run on unscaled time or they would
    // never advance.
    runtime().time().timeScale = 0;

    manager->TryOpen("Pause");
    EXPECT_TRUE(Shown(*menu));
    EXPECT_TRUE(IsLast(*menu)); // at once, not when the animation ends
    EXPECT_EQ(Alpha(*menu), 0); // the item's start value
    StepSeconds(0.2f);
    EXPECT_NEAR(Alpha(*menu), 0.5f, 0.05f);
    manager->TryOpen("Pause"); // already open: the animation is not restarted
    EXPECT_EQ(fade->forwardPlays, 1);
    // 0.45 s in total, past the fade's 0.4 s.
    StepSeconds(0.25f);
    EXPECT_EQ(Alpha(*menu), 1);

    manager->TryClose("Pause");
    // The menu counts as closed from the call on, while its object stays active for the fade to be
    // seen.
    EXPECT_FALSE(menu->IsOpen());
    StepSeconds(0.2f);
    EXPECT_TRUE(Shown(*menu));
    EXPECT_NEAR(Alpha(*menu), 0.5f, 0.05f);
    StepSeconds(0.25f);
    EXPECT_FALSE(Shown(*menu));
    EXPECT_EQ(fade->reversePlays, 1);
}

TEST_F(MenuTest, ReopeningWithOpenItemsDuringTheCloseStopsTheCloseAndPlaysFromTheStart)
{
    Menu* menu = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) { AddFade(*(menu = AddMenu("Win")), true, true); });
    manager->TryOpen("Win");
    StepSeconds(0.5f);
    manager->TryClose("Win");
    // Halfway through the close, with 0.2 s of it left. Had it not been stopped, it would end
    // inside the loop below and deactivate the menu there.
    StepSeconds(0.2f);
    manager->TryOpen("Win");
    EXPECT_EQ(Alpha(*menu), 0); // from the open item's start, not from where the close stood
    for (int i = 0; i < 4; ++i) {
        StepSeconds(0.1f);
        EXPECT_TRUE(Shown(*menu)); // the stopped close never deactivates it
    }
    StepSeconds(0.1f);
    EXPECT_EQ(Alpha(*menu), 1);
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(MenuTest, ReopeningWithoutOpenItemsDuringTheCloseLetsTheCloseRunButKeepsTheMenuActive)
{
    Menu* menu = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) { AddFade(*(menu = AddMenu("Lose")), false, true); });
    manager->TryOpen("Lose");
    manager->TryClose("Lose");
    StepSeconds(0.1f);
    // Without open items nothing replaces the running close: opening sets the opacity to 1 and the
    // fade overwrites it on later frames.
    manager->TryOpen("Lose");
    EXPECT_TRUE(Shown(*menu));
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_EQ(Alpha(*menu), 1); // opened at once
    StepSeconds(0.1f);
    EXPECT_LT(Alpha(*menu), 1); // the close items go on fading it
    // 0.5 s since the close began, so it has ended; its end must not deactivate a menu that was
    // opened again meanwhile.
    StepSeconds(0.3f);
    EXPECT_EQ(Alpha(*menu), 0);
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(MenuTest, OpenItemsWithoutCloseItemsOpenAnimatedAndCloseAtOnce)
{
    Menu* menu = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) { AddFade(*(menu = AddMenu("Start")), true, false); });
    manager->TryOpen("Start");
    StepSeconds(0.2f);
    // Kept to compare exactly: closing at once hides the object in the same call and leaves the
    // opacity where the fade had brought it.
    float midway = Alpha(*menu);
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    manager->TryClose("Start");
    EXPECT_FALSE(Shown(*menu));
    EXPECT_EQ(Alpha(*menu), midway);
}

TEST_F(MenuTest, ItemsJoinInOrderEachDelayCountingFromTheItemBefore)
{
    Menu* menu = nullptr;
    TestFadeItem* first = nullptr;
    TestFadeItem* second = nullptr;
    CreateManager([&](MenuManager&) {
        menu = AddMenu("Game");
        first = AddFade(*menu, true, true);
        second = AddFade(*menu, true, true);
    });
    // Set before the sequences are built below, since the start times are read from those.
    first->delay = second->delay = 0.2f;
    auto* animation = menu->gameObject().GetComponent<MenuSystem::MenuAnimation>();
    // The second item starts at 0.2 + 0.2 = 0.4 s, counted from the first one's start. Counted
    // from its end it would be 0.2 + 0.4 + 0.2 = 0.8 s. Closing keeps the list order too, and does
    // not run it backwards.
    for (bool open : {true, false}) {
        Engine::Sequence sequence = open ? animation->Open() : animation->Close();
        // lastPlay belongs to the latest play, so it must be looked up in the sequence made in
        // this same pass.
        EXPECT_FLOAT_EQ(sequence.StartOf(first->lastPlay), 0.2f) << open;
        EXPECT_FLOAT_EQ(sequence.StartOf(second->lastPlay), 0.4f) << open;
    }
    EXPECT_EQ(first->forwardPlays + first->reversePlays, 2);
}

TEST_F(MenuTest, TwoMenusWithOneNameOnlyTheFirstIsReachedButBothAreSetUp)
{
    Menu* first = nullptr;
    Menu* second = nullptr;
    MenuManager* manager = CreateManager([&](MenuManager&) {
        first = AddMenu("Shop");
        second = AddMenu("Shop");
        // Left empty so that finding it filled afterwards proves set-up reached the duplicate too.
        second->canvasGroup.Reset();
    });
    EXPECT_TRUE(log().Contains("two menus are named \"Shop\""));
    EXPECT_FALSE(Shown(*second));
    EXPECT_EQ(second->canvasGroup.Get(), second->gameObject().GetComponent<Engine::CanvasGroup>());
    Menu* found = nullptr;
    ASSERT_TRUE(manager->TryGetMenu("Shop", found));
    EXPECT_EQ(found, first);
    manager->TryOpen("Shop");
    EXPECT_TRUE(Shown(*first));
    EXPECT_FALSE(Shown(*second));
    // Lookup by name is case-sensitive.
    EXPECT_FALSE(manager->TryGetMenu("shop", found));
}

} // namespace
} // namespace Loomwork::UI::Testing
