// The levels menu through the finger, on a hand-built screen: one slot per level in 3 x 3 pages,
// open up to the continued index with their stars, the current one marked and its page shown, the
// endless placeholder, and a tap on an open slot playing its level.

#include "../../../ui/pages_layout/pages_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/platform/report_sections.h"
#include "engine/ui/text.h"
#include "modules/levels/levels_manager.h"
#include "modules/levels/levels_types.h"
#include "modules/levels/ui/levels_menu.h"

#include <gtest/gtest.h>

#include <string>

namespace Loomwork::Modules::LevelsSystem::UI {
namespace {

using Loomwork::UI::Testing::PagesTest;

// Fixture for the menu tests. SetUpLevels puts the counters into the store and then sets up the
// manager, and CreateMenu builds the paged strip, the slot template and the menu and lets it
// start. A test that wants slots calls them in that order, after writing any stars, because the
// menu looks for its manager while it starts. The helpers below read slots through the template's
// own parts and send real taps.
class LevelsMenuTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        RegisterLevelsTypes(runtime().Service<Engine::TypeRegistry>());
    }

    // The levels manager, set up by hand on a store holding these counters (0: none stored).
    LevelsManager* SetUpLevels(int current = 0, int continued = 0, bool endlessMode = false)
    {
        // With both counters left out, the fresh-store test expects level 1 to be current and the
        // only open one.
        if (current) Save().SetInt("CurrentLevelKey", current);
        if (continued) Save().SetInt("CurrentContinuesLevelKey", continued);
        Engine::GameObject* object = Create("Levels");
        // The tap test loads another scene and still reads the counters through this pointer
        // afterwards, so the manager must outlive the scene it was created in.
        runtime().DontDestroyOnLoad(object);
        auto* levels = object->AddComponent<LevelsManager>();
        // The mode goes in before Setup, so the manager already has it while being set up.
        levels->endless = endlessMode;
        levels->Setup(InactiveRoot());
        return levels;
    }

    // The menu over the paged strip, with a slot template that holds its number, a row for its
    // stars, a marker and a lock; created and started.
    LevelsMenu* CreateMenu()
    {
        Engine::GameObject* strip = CreateStrip();
        auto* layout = strip->AddComponent<Loomwork::UI::PagesLayout::PagesLayoutGroup>();
        layout->pagePrefab = CreatePageTemplate(*strip);
        Engine::GameObject* viewport = &strip->transform().parent()->gameObject();
        // Everything under the viewport is put together while it is inactive, so no component
        // starts with half of its references unset.
        viewport->SetActive(false);
        // This switches on only the strip's own flag. Its parent is still inactive, so the strip
        // comes alive together with the viewport below.
        strip->SetActive(true);

        Engine::GameObject* slotObject = Tappable("Slot", viewport);
        auto* slot = slotObject->AddComponent<LevelSlot>();
        slot->nameText = Element("Number", slotObject)->gameObject().AddComponent<Engine::Text>();
        Engine::GameObject* stars = &Element("Stars", slotObject)->gameObject();
        stars->AddComponent<Engine::HorizontalLayoutGroup>();
        auto* star = Element("Star", stars, {}, {40, 40})->gameObject().AddComponent<Engine::Image>();
        // A star lies on top of the slot and would otherwise catch the finger in place of the
        // slot's button.
        star->raycastTarget = false;
        // The template star stays a child of the row, which is why the row's child count is one
        // more than the number of stars shown.
        slot->starPrefab = star;
        slot->selectedObject = &Element("Selected", slotObject)->gameObject();
        slot->lockedObject = &Element("Lock", slotObject)->gameObject();

        endless = &Element("Endless", viewport)->gameObject();
        auto* menu = Create("Levels Menu", viewport)->AddComponent<LevelsMenu>();
        menu->levelSlotPrefab = slot;
        menu->pagesLayoutGroup = layout;
        menu->endlessLevelsObject = endless;
        // All references are set by now, so the layout and the menu wake up complete.
        viewport->SetActive(true);
        StepFrames(1); // it starts
        return menu;
    }

    Loomwork::UI::PagesLayout::PagesLayoutGroup& Layout(LevelsMenu& menu) { return *menu.pagesLayoutGroup; }
    static std::string Number(const LevelSlot& slot) { return slot.nameText->text; }
    // An empty reference counts as not shown. Only the object's own flag is read, so a slot on a
    // page out of view gives the same answer as one in view.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
    static bool Open(const LevelSlot& slot) { return slot.button->interactable; }
    // Taps the middle of the slot's rectangle on the screen, so the slot has to be on the page in
    // view. The tests tap slot 3, which is on page 1.
    void TapSlot(const LevelSlot& slot)
    {
        Engine::Rect r = slot.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }
    int SlotClicks()
    {
        int count = 0;
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test, and each matching line adds 1.
        for (const auto& line : log().Lines()) count += line.text.rfind("Clicked On Slot ", 0) == 0;
        return count;
    }

    // Null until CreateMenu has run.
    Engine::GameObject* endless = nullptr;
};

TEST_F(LevelsMenuTest, AFreshStoreShowsAHundredSlotsWithOnlyTheFirstOpenAndMarked)
{
    SetUpLevels();
    LevelsMenu* menu = CreateMenu();
    // The template itself is hidden; the hundred slots are separate objects.
    EXPECT_FALSE(menu->levelSlotPrefab->gameObject().activeSelf());
    EXPECT_FALSE(endless->activeSelf());
    ASSERT_EQ(menu->Slots().size(), 100u);
    // Nine slots fit a page: 11 pages hold 99, and the hundredth needs a twelfth.
    EXPECT_EQ(Layout(*menu).AllPages().size(), 12u);
    for (std::size_t i = 0; i < 100; ++i) {
        const LevelSlot& slot = *menu->Slots()[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(slot.gameObject().activeSelf());
        EXPECT_EQ(Number(slot), std::to_string(i + 1));
        EXPECT_EQ(Open(slot), i == 0);
        EXPECT_EQ(Shown(slot.selectedObject), i == 0);
        EXPECT_EQ(Shown(slot.lockedObject), i != 0);
        EXPECT_EQ(slot.ShownStars(), 0u);
    }
    // Pages are numbered from 1.
    EXPECT_EQ(Layout(*menu).TargetPage(), 1);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LevelsMenuTest, AClosedSlotShowsItsNumberWithoutStarsAndIgnoresTaps)
{
    // Level 3 is closed but has stars in the store: a closed slot shows none of them.
    Ints().SetInt("StarsLevel 3", 2);
    // With the continued index at 2, slots 0 and 1 are open and slot 2, which is level 3, is the
    // first closed one.
    SetUpLevels(2, 2);
    LevelsMenu* menu = CreateMenu();
    const LevelSlot& closed = *menu->Slots()[2];
    EXPECT_EQ(Number(closed), "3");
    EXPECT_EQ(closed.ShownStars(), 0u);
    EXPECT_FALSE(Open(closed));
    TapSlot(closed);
    // A few frames pass so that a tap wrongly accepted would have time to show its effect.
    StepFrames(3);
    EXPECT_EQ(SlotClicks(), 0);
    EXPECT_FALSE(LevelsManager::Instance->GetCurrentLevel() == LevelsManager::Instance->GetAllLevels()[2]);
}

TEST_F(LevelsMenuTest, AfterTheLastLevelIsWonEverySlotIsOpenWithItsStars)
{
    Ints().SetInt("StarsLevel 5", 2);
    Ints().SetInt("StarsLevel 100", 1);
    // The continued index is one past the last level, so it bounds all 100 slots, while the
    // current counter is back at 1.
    SetUpLevels(1, 101);
    LevelsMenu* menu = CreateMenu();
    ASSERT_EQ(menu->Slots().size(), 100u);
    for (std::size_t i = 0; i < 100; ++i) {
        const LevelSlot& slot = *menu->Slots()[i];
        EXPECT_TRUE(Open(slot)) << i;
        EXPECT_FALSE(Shown(slot.lockedObject)) << i;
        EXPECT_EQ(Shown(slot.selectedObject), i == 0) << i << ": the game has looped to level 1";
    }
    EXPECT_EQ(menu->Slots()[4]->ShownStars(), 2u);
    EXPECT_EQ(menu->Slots()[99]->ShownStars(), 1u);
    EXPECT_EQ(menu->Slots()[50]->ShownStars(), 0u);
    // The stars are copies of the template, shown beside it in its row.
    const Engine::Transform& row = *menu->Slots()[4]->starPrefab->transform().parent();
    // Two stars give three children: the hidden template first, then its two copies.
    ASSERT_EQ(row.childCount(), 3u);
    EXPECT_FALSE(row.GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(row.GetChild(1)->gameObject().activeSelf() && row.GetChild(2)->gameObject().activeSelf());
}

TEST_F(LevelsMenuTest, TheCurrentLevelsPageIsShownAndShownAgainOnEveryOpening)
{
    SetUpLevels(23, 30);
    LevelsMenu* menu = CreateMenu();
    // Level 23 sits at index 22, because slots count from 0 and levels from 1.
    for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(Shown(menu->Slots()[i]->selectedObject), i == 22) << i;
    // The edge of the open range: index 29 is level 30, the continued level itself, and index 30
    // is the first one closed.
    EXPECT_TRUE(Open(*menu->Slots()[29]));
    EXPECT_FALSE(Open(*menu->Slots()[30]));
    // Level 23 is the fifth item of page 3; the strip glides there.
    EXPECT_EQ(Layout(*menu).TargetPage(), 3);
    // The strip moves towards smaller x as the page number grows, so being above page 2's position
    // means it has not yet passed that page.
    EXPECT_GT(StripX(), PagePos(2)) << "it has only set off";
    StepSeconds(3);
    EXPECT_NEAR(StripX(), PagePos(3), 0.01f);

    // A swipe to the left turns to the next page, away from the current level's page, so the
    // return to page 3 below has something to undo.
    Swipe(-200);
    EXPECT_EQ(Layout(*menu).TargetPage(), 4);
    // The menu's parent is the viewport, so this closes and reopens the menu and the strip
    // together, as a player would see it.
    menu->gameObject().transform().parent()->gameObject().SetActive(false);
    menu->gameObject().transform().parent()->gameObject().SetActive(true);
    EXPECT_EQ(Layout(*menu).TargetPage(), 3);
    EXPECT_EQ(menu->Slots().size(), 100u) << "built once";
}

TEST_F(LevelsMenuTest, InEndlessModeOnlyThePlaceholderShows)
{
    // The counters are set as well, to show that in this mode they produce no slots.
    SetUpLevels(7, 7, true);
    LevelsMenu* menu = CreateMenu();
    EXPECT_TRUE(endless->activeSelf());
    EXPECT_TRUE(menu->Slots().empty());
    EXPECT_TRUE(Layout(*menu).AllPages().empty());
    nlohmann::json report;
    // The menu adds its own section to the report, which is read here under its key.
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["levelsMenu"]["slots"], 0);
    EXPECT_EQ(report["levelsMenu"]["endless"], true);
}

TEST_F(LevelsMenuTest, ATapOnAnOpenSlotPlaysThatLevelWithoutMovingTheCounters)
{
    LevelsManager* levels = SetUpLevels(5, 5);
    LevelsMenu* menu = CreateMenu();
    StepSeconds(1);
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["levelsMenu"],
              (nlohmann::json{{"open", true}, {"page", 1}, {"pages", 12}, {"slots", 100}, {"endless", false}}));

    // The tap leads to loading this scene, so its file has to exist beforehand. An empty object
    // list is enough.
    WriteContent("scenes/Game.json", R"({ "objects": [] })");
    TapSlot(*menu->Slots()[2]);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "Clicked On Slot Level 3"));
    EXPECT_EQ(SlotClicks(), 1);
    // The chosen level is current right after the tap, while the scene change needs the frames
    // stepped next.
    EXPECT_EQ(levels->GetCurrentLevel(), levels->GetAllLevels()[2]);
    StepFrames(4);
    EXPECT_EQ(runtime().activeScene().name(), "Game");
    // Level 3 is being played, yet both counters still say 5: replaying an earlier level leaves
    // the progress alone.
    EXPECT_EQ(levels->CurrentLevelIndex(), 5);
    EXPECT_EQ(levels->CurrentContinuesLevelIndex(), 5);
}

TEST_F(LevelsMenuTest, WithoutALevelsManagerOrATemplateItSaysWhatIsMissing)
{
    // SetUpLevels is left out here on purpose, so the menu starts without a manager.
    LevelsMenu* menu = CreateMenu();
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, "LevelsMenu 'Canvas/Viewport/Levels Menu': there is no LevelsManager"));
    EXPECT_TRUE(menu->Slots().empty());

    log().Clear();
    // Now there is a manager, so the second menu gets past that check and reaches the one for its
    // template.
    SetUpLevels();
    Engine::GameObject* holder = Create("Bare Menu");
    // Kept inactive until the layout is assigned, so that the template is the one reference
    // missing when the menu starts.
    holder->SetActive(false);
    holder->AddComponent<LevelsMenu>()->pagesLayoutGroup = menu->pagesLayoutGroup;
    holder->SetActive(true);
    StepFrames(1);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "LevelsMenu 'Bare Menu': levelSlotPrefab is not set"));
}

} // namespace
} // namespace Loomwork::Modules::LevelsSystem::UI
