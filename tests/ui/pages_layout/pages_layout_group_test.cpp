// The paged layout through the finger: pages made as items fill them, turning to an item's page,
// the snap on release with its halves-to-even rounding and clamps, the drag limits, and the glide
// on scaled time.

#include "pages_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "ui/pages_layout/page_layout_tester.h"
#include "ui/pages_layout/page_number_text.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::Testing {
namespace {

using PagesLayout::PagesLayoutGroup;

// The tests build a strip of pages inside a viewport, give it items, and read back the strip's x
// and the layout's target while frames are stepped by hand. Target and strip are checked apart: a
// turn or a drag sets the target at once, while the strip jumps there when forced and otherwise
// glides over the following frames. Pages count from 1 and lie 700 canvas units apart, with page 1
// at x = -350, page 2 at -1050 and page 3 at -1750. A canvas unit is half a screen pixel, so the
// finger moves half as far as the strip.
TEST_F(PagesTest, TwentyOneItemsAtNineAPageMakeThreePagesWhenTheTenthAndNineteenthArrive)
{
    Engine::GameObject* strip = CreateStrip();
    auto* layout = strip->AddComponent<PagesLayoutGroup>();
    PagesLayout::Page* pageTemplate = CreatePageTemplate(*strip);
    layout->pagePrefab = pageTemplate;
    Engine::GameObject* slot = &Element("Slot")->gameObject();
    // The tester comes first in the tree, and is still created after the layout (its order is -10).
    Engine::GameObject* viewport = &strip->transform().parent()->gameObject();
    // While the viewport is off nothing below it runs, so the tester can get its slot and layout
    // before it is first enabled.
    viewport->SetActive(false);
    Engine::GameObject* holder = Create("Tester", viewport);
    holder->transform().SetAsFirstSibling();
    auto* tester = holder->AddComponent<PagesLayout::PageLayoutTester>();
    tester->slotPrefab = slot;
    tester->pagesLayoutGroup = layout;
    // This sets the strip's own flag, but it stays inactive under its parent until the viewport is
    // turned on, which then enables layout and tester in one go.
    strip->SetActive(true);
    viewport->SetActive(true);
    EXPECT_EQ(layout->PageWidth(), W);
    EXPECT_FALSE(pageTemplate->gameObject().activeSelf());

    EXPECT_FALSE(slot->activeSelf());
    EXPECT_EQ(StripX(), PagePos(1)) << "placed at once";
    ASSERT_EQ(layout->AllItems().size(), 21u);
    ASSERT_EQ(layout->AllPages().size(), 3u);
    // 21 items at nine a page fill two pages and leave 21 - 18 = 3 for the last.
    std::size_t sizes[] = {9, 9, 3};
    for (std::size_t p = 0; p < 3; ++p) {
        PagesLayout::Page* page = layout->AllPages()[p].Get();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->gameObject().activeSelf());
        EXPECT_EQ(&page->transform().parent()->gameObject(), strip);
        // The template keeps index 0 under the strip, so page p of the list is child p + 1.
        EXPECT_EQ(page->transform().GetSiblingIndex(), p + 1) << "after the template, in order";
        ASSERT_EQ(page->AllItems().size(), sizes[p]);
        for (std::size_t i = 0; i < sizes[p]; ++i) {
            Engine::GameObject* item = page->AllItems()[i].Get();
            // Items keep their order across pages: the second item of the third page is number 2 *
            // 9 + 1 = 19 in the layout's own list.
            EXPECT_EQ(item, layout->AllItems()[p * 9 + i].Get());
            EXPECT_EQ(&item->transform().parent()->gameObject(), &page->gameObject());
            EXPECT_TRUE(item->activeSelf());
        }
    }
    // The pages sit side by side, W apart, and each one's grid places its items from its top left.
    StepFrames(1);
    Engine::Rect first = layout->AllPages()[0]->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    Engine::Rect second = layout->AllPages()[1]->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    // ScreenRect is in pixels, so a page width of 700 canvas units shows up as 350.
    EXPECT_FLOAT_EQ(second.x - first.x, W / 2);
    EXPECT_FLOAT_EQ(first.x + first.width / 2, 270) << "page 1 centred on the viewport";
    // Index 4 is the middle of a three by three page, so its left edge is one column in: 220
    // canvas units, or 110 pixels.
    Engine::Rect cell = layout->AllPages()[0]->AllItems()[4]->GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(cell.x, first.x + 110);
}

TEST_F(PagesTest, APageIsMadeExactlyWhenTheFirstItemThatDoesNotFitArrives)
{
    PagesLayoutGroup* layout = CreateLayout(0, 9);
    // Entry i is the page count after item i + 1. The first item already makes a page, and the
    // count then rises at items 10 and 19, not when a page becomes full at 9 and 18.
    const std::size_t pagesAfter[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3};
    for (std::size_t i = 0; i < std::size(pagesAfter); ++i) {
        layout->AddItem(&Element("Item")->gameObject());
        EXPECT_EQ(layout->AllPages().size(), pagesAfter[i]) << "item " << i + 1;
    }
}

TEST_F(PagesTest, SetPageToTurnsToThePageHoldingTheItemAndSetPageHasOnlyALowerBound)
{
    PagesLayoutGroup* layout = CreateLayout(21);
    struct Case {
        std::size_t item;
        // The page is the item's index / 9 + 1, so indices 8 and 9 test both sides of a page
        // border, and 18 and 20 the ends of the short last page.
        float x;
    } cases[] = {{9, PagePos(2)}, {8, PagePos(1)}, {18, PagePos(3)}, {0, PagePos(1)}, {20, PagePos(3)}};
    for (const Case& c : cases) {
        layout->SetPageTo(layout->AllItems()[c.item].Get(), true);
        EXPECT_EQ(StripX(), c.x) << "item " << c.item << ", forced: at once";
    }
    // Not forced, it glides there.
    layout->SetPageTo(layout->AllItems()[9].Get(), false);
    // The last forced case left the strip on page 3, so right after the call the target is already
    // -1050 while the strip still stands at -1750.
    EXPECT_EQ(layout->TargetPosition().x, PagePos(2));
    EXPECT_EQ(StripX(), PagePos(3));
    StepFrames(1);
    // One frame in, the strip must lie strictly between the two pages, which rules out both a jump
    // and a standstill.
    EXPECT_GT(StripX(), PagePos(3));
    EXPECT_LT(StripX(), PagePos(2));
    StepSeconds(3);
    EXPECT_NEAR(StripX(), PagePos(2), 0.01f);

    // An item the layout never took, or none, changes nothing.
    Engine::GameObject* stranger = &Element("Stranger")->gameObject();
    layout->SetPageTo(stranger, true);
    layout->SetPageTo(nullptr, true);
    EXPECT_EQ(layout->TargetPosition().x, PagePos(2));

    // Zero and negative numbers become page 1, but 5 is taken as it is: -350 - 4 * 700 = -3150,
    // past the three pages that exist.
    const std::pair<int, float> pages[] = {{0, PagePos(1)}, {1, PagePos(1)}, {-4, PagePos(1)}, {5, -3150}};
    for (auto [index, x] : pages) {
        layout->SetPage(index, true);
        EXPECT_EQ(StripX(), x) << index;
        EXPECT_EQ(layout->TargetPosition(), Engine::Vec2(x, 0)) << index;
    }
    EXPECT_EQ(layout->TargetPage(), 5) << "past the last of three pages";
}

TEST_F(PagesTest, AReleaseSnapsToTheNearestPageWithHalvesToTheEvenOne)
{
    PagesLayoutGroup* layout = CreateLayout(21);
    // Travel in canvas units; the finger moves half as many screen pixels.
    struct Case {
        int from;
        float travel;
        int to;
    } cases[] = {
        {1, -349, 1},  // released at -699
        {1, -350, 2},  // at -700, half-way between 1 and 2
        {2, -350, 2},  // at -1400, half-way between 2 and 3
        {2, -352, 3},  // at -1402
        {2, 350, 2},   // at -700 again, coming from the other side
        {3, -1200, 3}, // beyond the last page
        {1, -5000, 3}, // far beyond it
        {2, 900, 1},   // beyond the first
        {3, 1050, 2},  // at -700 from page 3: even wins over direction
    };
    // Placing the strip by force gives each case an exact start. A glide ends slightly off its
    // page, which would push the half-way cases to one side.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from page " << c.from << " by " << c.travel);
        layout->SetPage(c.from, true);
        Swipe(c.travel / 2);
        EXPECT_EQ(layout->TargetPosition(), Engine::Vec2(PagePos(c.to), 0));
        EXPECT_EQ(layout->TargetPage(), c.to);
        StepSeconds(3);
        EXPECT_NEAR(StripX(), PagePos(c.to), 0.01f);
    }
}

TEST_F(PagesTest, TheStripFollowsTheFingerButNoFurtherThanHalfAPagePastEitherEnd)
{
    PagesLayoutGroup* layout = CreateLayout(21);
    Swipe(-100, true);
    EXPECT_EQ(layout->TargetPosition().x, PagePos(1) - 200) << "two canvas units per pixel";
    StepSeconds(3);
    EXPECT_NEAR(StripX(), PagePos(1) - 200, 0.01f) << "held where the finger is";
    MoveTo(Screen({0, 0}) + Engine::Vec2{-3000, 0});
    // The left limit is page 3 less half a page: -1750 - 350 = -2100, although the finger asked
    // for thousands of units more.
    EXPECT_EQ(layout->TargetPosition().x, -W * 3);
    MoveTo(Screen({0, 0}) + Engine::Vec2{3000, 0});
    // The right limit is -350 + 350 = 0.
    EXPECT_EQ(layout->TargetPosition().x, 0);
    Release(Screen({0, 0}) + Engine::Vec2{3000, 0});
    // At 0 the page number is 0.5, whose even neighbour is 0, so the lower clamp is what brings it
    // to page 1.
    EXPECT_EQ(layout->TargetPosition().x, PagePos(1));

    // A drag that begins on the last page meets the same left limit, so the limit belongs to the
    // strip and not to where the finger went down.
    layout->SetPage(3, true);
    Swipe(-3000, true);
    EXPECT_EQ(layout->TargetPosition().x, -W * 3);
    Release(Screen({0, 0}) + Engine::Vec2{-3000, 0});
    EXPECT_EQ(layout->TargetPosition().x, PagePos(3));
}

TEST_F(PagesTest, ALayoutWithOnePageStaysPutUnderTheFinger)
{
    PagesLayoutGroup* layout = CreateLayout(9);
    ASSERT_EQ(layout->AllPages().size(), 1u);
    // Both directions are tried, and the exact comparison holds during the drag as well as after
    // it: with one page there is not even the half page of slack.
    for (float dx : {-400.0f, 400.0f}) {
        Swipe(dx, true);
        StepSeconds(0.5f);
        EXPECT_EQ(StripX(), PagePos(1)) << dx;
        Release(Screen({0, 0}) + Engine::Vec2{dx, 0});
        StepSeconds(0.5f);
        EXPECT_EQ(StripX(), PagePos(1)) << dx;
        EXPECT_EQ(layout->TargetPage(), 1);
    }
}

TEST_F(PagesTest, WhileTimeStandsStillTheStripStaysAndThenGlidesOn)
{
    PagesLayoutGroup* layout = CreateLayout(21);
    layout->SetPage(3, false);
    StepFrames(10);
    float reached = StripX();
    // The strip must have left page 1 already, or the checks for standing still would prove
    // nothing.
    ASSERT_LT(reached, PagePos(1));
    runtime().time().timeScale = 0;
    StepSeconds(1);
    EXPECT_EQ(StripX(), reached);
    // The finger still sets where it goes: from about -719 by -400 is nearest to page 2.
    Swipe(-200, false, Screen({-300, 0}));
    // -719 - 400 = -1119 gives 0.5 + 1.6 = 2.1, so the earlier target of page 3 is replaced even
    // though no game time passes.
    EXPECT_EQ(layout->TargetPage(), 2);
    StepSeconds(1);
    EXPECT_EQ(StripX(), reached);
    runtime().time().timeScale = 1;
    StepFrames(1);
    EXPECT_LT(StripX(), reached) << "on its way to page 2";
    StepSeconds(3);
    EXPECT_NEAR(StripX(), PagePos(2), 0.01f);
}

TEST_F(PagesTest, ASwipeThatStartsOnAButtonMovesThePagesWithoutClickingIt)
{
    PagesLayoutGroup* layout = CreateLayout(0);
    std::vector<int> clicks;
    // Ten buttons at nine a page put button 9 alone in the first cell of page 2.
    for (int i = 0; i < 10; ++i) {
        Engine::GameObject* button = Tappable("Button " + std::to_string(i));
        button->GetComponent<Engine::Button>()->onClick.AddListener([&clicks, i] { clicks.push_back(i); });
        layout->AddItem(button);
    }
    // The grid needs a frame to place the buttons before the finger can land on one.
    StepFrames(1);
    Engine::Vec2 onFirst = Screen({-220, 250}); // the first cell of page 1
    Press(onFirst);
    // Four moves of 60 pixels carry the strip 480 canvas units, from -350 to -830, which is
    // nearest to page 2.
    for (int i = 1; i <= 4; ++i) MoveTo(onFirst + Engine::Vec2{-60.0f * float(i), 0});
    Release(onFirst + Engine::Vec2{-240, 0});
    EXPECT_EQ(clicks, std::vector<int>{});
    EXPECT_EQ(layout->TargetPage(), 2);
    // Once the glide is over, page 2's first cell lies under the very pixel where page 1's was, so
    // the same tap now reaches button 9.
    StepSeconds(3);
    Tap(onFirst);
    EXPECT_EQ(clicks, std::vector<int>{9}) << "page 2's only button";
}

TEST_F(PagesTest, WithoutAPageTemplateItSaysSoAndKeepsTheItemsOffThePages)
{
    Engine::GameObject* strip = CreateStrip();
    auto* layout = strip->AddComponent<PagesLayoutGroup>();
    layout->maxItemsInPage = 0;
    strip->SetActive(true);
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, "PagesLayoutGroup 'Canvas/Viewport/Strip': pagePrefab is not set"));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "maxItemsInPage is 0; 1 is used"));
    Engine::GameObject* item = &Element("Item")->gameObject();
    layout->AddItem(item);
    // The item is in the layout's list but on no page, so turning to it must leave the layout on
    // page 1.
    layout->SetPageTo(item, true);
    EXPECT_EQ(layout->AllItems().size(), 1u);
    EXPECT_TRUE(layout->AllPages().empty());
    EXPECT_EQ(&item->transform().parent()->gameObject(), canvasObject);
    Swipe(-300);
    EXPECT_EQ(layout->TargetPage(), 1);
}

TEST_F(PagesTest, ThePageNumberFollowsThePageInViewWithinThePagesThereAre)
{
    PagesLayoutGroup* layout = CreateLayout(9);
    Engine::GameObject* label = Create("Page Number", canvasObject);
    label->SetActive(false);
    auto* text = label->AddComponent<Engine::Text>();
    // The label must let the finger through, or it could take the swipe meant for the strip.
    text->raycastTarget = false;
    auto* number = label->AddComponent<PagesLayout::PageNumberText>();
    number->pagesLayoutGroup = layout;
    number->format = "‹ {0} of {1} ›";
    label->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(text->text, "") << "one page: nothing to count";
    // 9 + 12 = 21 items, which makes three pages.
    for (int i = 0; i < 12; ++i) layout->AddItem(&Element("Item")->gameObject());
    StepFrames(1);
    EXPECT_EQ(text->text, "‹ 1 of 3 ›");
    Swipe(-200);
    EXPECT_EQ(text->text, "‹ 2 of 3 ›") << "as soon as the strip turns";
    // SetPage has no upper bound and targets page 9, so it is the label that holds the number to
    // the last page.
    layout->SetPage(9, false);
    StepFrames(1);
    EXPECT_EQ(text->text, "‹ 3 of 3 ›");
    // The arguments fill {0} and {1} by number and not by position, and a placeholder without an
    // argument stays in the text.
    EXPECT_EQ(PagesLayout::PageNumberText::Format("{1}{0}{2}", 4, 7), "74{2}");
}

} // namespace
} // namespace Loomwork::UI::Testing
