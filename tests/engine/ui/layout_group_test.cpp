// Grid and row layouts, size fitting, and relayout when children come, go or change activity.

#include "ui_fixture.h"

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_layout.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
namespace {

using Testing::UiTest;

// Renames a text in its update, or (`late`) in the late updates after the canvas has had its own.
class Renamer : public Component {
    KORVEND_COMPONENT(Renamer)
public:
    // The high order is what puts this component's LateUpdate after the canvas's, which the late
    // renames depend on.
    int ExecutionOrder() const override { return 1000; }
    void Update() override
    {
        if (!late) Rename();
    }
    void LateUpdate() override
    {
        if (late) Rename();
    }
    // Applies a pending name once: the exchange empties the request, so later frames leave the
    // text alone. An empty string means that nothing is pending and therefore cannot itself be set
    // as a text.
    void Rename()
    {
        if (!rename.empty()) target->text = std::exchange(rename, "");
    }
    // Not owned. Must be set before a name is requested, as Rename dereferences it without a
    // check.
    Text* target = nullptr;
    std::string rename;
    bool late = false;
};

class LayoutGroupTest : public UiTest {
protected:
    // Offset of a child's top left from its parent's top left, and its size, in canvas units.
    static Rect Placed(const RectTransform& child, const RectTransform& parent)
    {
        Rect c = child.ScreenRect(), p = parent.ScreenRect();
        // Twice the screen distance, since 540 pixels show 1080 canvas units. Screen rectangles
        // grow upwards, so a top edge is y + height, and taking the child's from the parent's
        // gives a distance counted downwards: a child's top 15 pixels below its parent's yields
        // 30.
        return {(c.x - p.x) * 2, ((p.y + p.height) - (c.y + c.height)) * 2, c.width * 2, c.height * 2};
    }
    // Creates the elements in hierarchy order, so the index in the result is also the order in
    // which a layout group places them.
    std::vector<RectTransform*> Children(RectTransform* parent, int count, Vec2 size = {100, 100})
    {
        std::vector<RectTransform*> out;
        for (int i = 0; i < count; ++i)
            out.push_back(Element("Item" + std::to_string(i), &parent->gameObject(), {}, size));
        return out;
    }
    // The tolerance of 0.05 canvas units absorbs the conversion from pixels as well as expected
    // values written to two decimals, such as 186.67 for 186.666.
    void ExpectPlaced(const RectTransform& child, const RectTransform& parent, Rect expected, const std::string& what)
    {
        Rect r = Placed(child, parent);
        EXPECT_NEAR(r.x, expected.x, 0.05f) << what;
        EXPECT_NEAR(r.y, expected.y, 0.05f) << what;
        EXPECT_NEAR(r.width, expected.width, 0.05f) << what;
        EXPECT_NEAR(r.height, expected.height, 0.05f) << what;
    }
};

// With three columns, item i sits in column i % 3 and row i / 3, at x = 20 + column * (100 + 10)
// and y = 30 + row * (120 + 20). Item 5 is in column 2 of row 1, which gives 240 and 170.
TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeftWithPaddingAndSpacing)
{
    RectTransform* page = Element("Page", nullptr, {}, {800, 800});
    auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 120};
    grid->spacing = {10, 20};
    grid->constraintCount = 3;
    // Left, right, top, bottom: only the left 20 and the top 30 show up in the positions.
    grid->padding = {20, 0, 30, 0};
    // The children ask for 5 by 5, so finding them at 100 by 120 shows that the grid sets their
    // size.
    auto items = Children(page, 7, {5, 5});
    ui().UpdateLayout();
    struct Cell {
        int index;
        float x, y;
    } cells[] = {{0, 20, 30}, {1, 130, 30}, {2, 240, 30}, {3, 20, 170}, {5, 240, 170}, {6, 20, 310}};
    for (const Cell& c : cells)
        ExpectPlaced(*items[std::size_t(c.index)], *page, {c.x, c.y, 100, 120}, "item " + std::to_string(c.index));
    // Seven items need three rows: 3 * 100 + 2 * 10 = 320 across and 3 * 120 + 2 * 20 = 400 down,
    // plus the padding.
    EXPECT_EQ(grid->PreferredSize(LayoutChildren(page->gameObject(), page->rect(), ui().fonts())),
              (Vec2{20 + 320, 30 + 400}));
}

// The block is measured by the cells in use, not by the four columns allowed: two cells take 2 *
// 100 + 10 = 210, so centring starts at (500 - 210) / 2 = 145. Four columns would take 430 and
// start at 35.
TEST_F(LayoutGroupTest, GridAlignmentPlacesTheBlockOfCells)
{
    struct Case {
        TextAnchor alignment;
        float x, y; // first cell
    } cases[] = {{TextAnchor::UpperLeft, 0, 0},
                 {TextAnchor::UpperCenter, 145, 0},   // two cells 210 wide in 500
                 {TextAnchor::MiddleRight, 290, 195}, // one row 110 high in 500
                 {TextAnchor::LowerCenter, 145, 390}};
    for (const Case& c : cases) {
        RectTransform* page = Element("Page", nullptr, {}, {500, 500});
        auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 110};
        grid->spacing = {10, 10};
        grid->constraintCount = 4;
        grid->childAlignment = c.alignment;
        auto items = Children(page, 2);
        ui().UpdateLayout();
        ExpectPlaced(*items[0], *page, {c.x, c.y, 100, 110}, TextAnchorNames[int(c.alignment)]);
        // All pages share one place on the canvas; switching a finished one off leaves the next
        // case to be laid out alone.
        page->gameObject().SetActive(false);
    }
}

// Four columns need 4 * 100 + 3 * 10 = 430 units and five would need 540, so a width of 450 holds
// four.
TEST_F(LayoutGroupTest, FlexibleGridFitsAsManyColumnsAsTheWidthHolds)
{
    RectTransform* page = Element("Page", nullptr, {}, {450, 500});
    auto* grid = page->gameObject().AddComponent<GridLayoutGroup>();
    grid->constraint = GridConstraint::Flexible;
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    auto items = Children(page, 5);
    ui().UpdateLayout();
    ExpectPlaced(*items[3], *page, {330, 0, 100, 100}, "fourth column still fits (430 of 450)");
    ExpectPlaced(*items[4], *page, {0, 110, 100, 100}, "fifth wraps");
}

// Inside the padding 630 by 200 units remain. The children with their two gaps take 100 + 200 + 50
// + 20 = 370, so the centred row starts at 10 + (630 - 370) / 2 = 140. Each child is centred in
// height by itself: the first sits at 10 + (200 - 40) / 2 = 90.
TEST_F(LayoutGroupTest, HorizontalRowPlacesChildrenBySizeAlignmentAndControl)
{
    struct Case {
        const char* name;
        bool control, expand;
        TextAnchor alignment;
        std::vector<Rect> placed;
    } cases[] = {
        {"own sizes, left",
         false,
         false,
         TextAnchor::UpperLeft,
         {{10, 10, 100, 40}, {120, 10, 200, 80}, {330, 10, 50, 20}}},
        {"own sizes, centred",
         false,
         false,
         TextAnchor::MiddleCenter,
         {{140, 90, 100, 40}, {250, 70, 200, 80}, {460, 100, 50, 20}}},
        {"controlled and expanded",
         true,
         true,
         TextAnchor::UpperLeft,
         {{10, 10, 186.67f, 200}, {206.67f, 10, 286.67f, 200}, {503.33f, 10, 136.67f, 200}}},
    };
    for (const Case& c : cases) {
        RectTransform* row = Element("Row", nullptr, {}, {650, 220});
        auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
        h->spacing = 10;
        h->padding = {10, 10, 10, 10};
        h->childAlignment = c.alignment;
        h->childControlWidth = h->childControlHeight = c.control;
        // Expanding shares the spare 630 - 370 = 260 units equally, 86.67 for each child on top of
        // its own width, so the widths become 186.67, 286.67 and 136.67. In height each child
        // simply fills the 200.
        h->childForceExpandWidth = h->childForceExpandHeight = c.expand;
        std::vector<RectTransform*> items = {Element("A", &row->gameObject(), {}, {100, 40}),
                                             Element("B", &row->gameObject(), {}, {200, 80}),
                                             Element("C", &row->gameObject(), {}, {50, 20})};
        ui().UpdateLayout();
        for (std::size_t i = 0; i < items.size(); ++i)
            ExpectPlaced(*items[i], *row, c.placed[i], std::string(c.name) + " #" + std::to_string(i));
        row->gameObject().SetActive(false);
    }
}

// The strip starts with no width, so all of its final 2220 units come from the fitter, although
// the canvas is only 1080 wide. The third page begins after two pages with their gaps, at 20 + 2 *
// (700 + 40) = 1500.
TEST_F(LayoutGroupTest, FitterSizesAStripToItsRowOfPages)
{
    RectTransform* strip = Element("Strip", nullptr, {}, {0, 300}, {0, .5f}, {0, .5f}, {0, .5f});
    auto* h = strip->gameObject().AddComponent<HorizontalLayoutGroup>();
    h->spacing = 40;
    h->padding = {20, 20, 0, 0};
    strip->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    auto pages = Children(strip, 3, {700, 300});
    ui().UpdateLayout();
    EXPECT_NEAR(strip->size().x, 20 + 3 * 700 + 2 * 40 + 20, 0.01f);
    ExpectPlaced(*pages[2], *strip, {20 + 2 * 740, 0, 700, 300}, "third page");
}

TEST_F(LayoutGroupTest, ChildrenAddedRemovedOrToggledAreLaidOutBeforeTheNextDrawOrHitTest)
{
    RectTransform* row = Element("Row", nullptr, {}, {600, 100});
    row->gameObject().AddComponent<HorizontalLayoutGroup>()->spacing = 0;
    auto items = Children(row, 3);
    // A bare element cannot be hit; the images make the items targets for the raycast below.
    for (auto* item : items) item->gameObject().AddComponent<Image>();
    StepFrames(1);
    ExpectPlaced(*items[1], *row, {100, 0, 100, 100}, "before");

    items[0]->gameObject().SetActive(false);
    // The hit test lays out first: the second item now sits where the first was.
    Vec2 firstSlot = Testing::UiTest::Screen({-300 + 50, 0});
    // The row's left edge is at -300, so the first slot has its centre at -250. A stale layout
    // would still have the second item from -200 to -100 and miss this point.
    EXPECT_EQ(ui().Raycast(firstSlot), &items[1]->gameObject());

    items[0]->gameObject().SetActive(true);
    RectTransform* added = Element("Added", &row->gameObject(), {}, {100, 100});
    // Moved to the front before the frame runs, so the order is Added, Item0, Item1, Item2, and
    // the last one starts at 300.
    added->transform().SetAsFirstSibling();
    StepFrames(1);
    ExpectPlaced(*added, *row, {0, 0, 100, 100}, "added first");
    ExpectPlaced(*items[2], *row, {300, 0, 100, 100}, "pushed along");

    runtime().Destroy(&added->gameObject());
    StepFrames(2);
    ExpectPlaced(*items[2], *row, {200, 0, 100, 100}, "after the removal");
}

TEST_F(LayoutGroupTest, FittedTextGrowsWithItsText)
{
    RectTransform* label = Element("Label", nullptr, {}, {10, 10});
    auto* text = label->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->text = "Play";
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    ui().UpdateLayout();
    // The single-line size that the later checks measure against.
    Vec2 shortSize = label->size();
    EXPECT_GT(shortSize.x, 40);
    EXPECT_GT(shortSize.y, 30);
    // Assigning the field is all a caller does: the next layout has to notice the new text without
    // being told.
    text->text = "Play again";
    ui().UpdateLayout();
    EXPECT_GT(label->size().x, shortSize.x * 1.8f);
    // Compared exactly, because the height goes by the number of lines and both texts have one.
    EXPECT_EQ(label->size().y, shortSize.y);
    text->text = "Play\nagain";
    ui().UpdateLayout();
    // A second line nearly doubles the height; the factor stays below 2 so that the check does not
    // depend on exact line metrics.
    EXPECT_GT(label->size().y, shortSize.y * 1.8f);
}

// The roles are remembered by type; asked in any order, again and again, each answer is its own type's.
TEST_F(LayoutGroupTest, UiKindsAnswerByTheComponentsOwnType)
{
    // Only a holder for one component of each type; this test never lays it out, so the odd
    // mixture of groups and canvas does not matter.
    GameObject* object = Create("Mixed", canvasObject);
    // clang-format off
    const std::vector<std::pair<Component*, unsigned>> table = {
        {object->AddComponent<RectTransform>(), UiKinds::IsRect},
        {object->AddComponent<Image>(), UiKinds::IsGraphic},
        {object->AddComponent<Text>(), UiKinds::IsGraphic},
        {object->AddComponent<HorizontalLayoutGroup>(), UiKinds::IsLayoutGroup},
        {object->AddComponent<GridLayoutGroup>(), UiKinds::IsLayoutGroup},
        {object->AddComponent<ContentSizeFitter>(), UiKinds::IsFitter},
        {object->AddComponent<Canvas>(), UiKinds::IsCanvas},
        {object->AddComponent<CanvasGroup>(), UiKinds::IsCanvasGroup},
    };
    // clang-format on
    UiKinds kinds;
    // Mixes first lookups, immediate repeats and returns to a type after others were asked, and
    // alternates between types that share a role, such as Image and Text.
    const std::size_t order[] = {0, 0, 1, 2, 2, 1, 3, 4, 3, 5, 6, 7, 7, 0, 6, 5, 4, 2, 1, 0, 1, 1, 7, 3};
    // The whole value is compared, so an extra role bit fails as surely as a missing one.
    for (std::size_t i : order) EXPECT_EQ(unsigned(kinds.Of(*table[i].first)), table[i].second) << "entry " << i;
}

// The laid-out rectangles of every element below the canvas, in hierarchy order.
std::vector<Rect> LaidOut(GameObject& root)
{
    std::vector<Rect> out;
    // The walk visits an unchanged tree in the same order each time, so two results can be
    // compared entry by entry.
    root.ForEachInTree([&](GameObject& o) {
        if (auto* r = o.GetComponent<RectTransform>()) out.push_back(r->ScreenRect());
    });
    return out;
}

// The system lays out every frame with what it learnt in earlier frames; after each change its
// rectangles must be those a layout from nothing gives.
TEST_F(LayoutGroupTest, EachFramesLayoutIsTheLayoutFromNothing)
{
    auto& renderer = runtime().Service<Renderer>();
    ASSERT_TRUE(renderer.UseSoftwareTarget(540, 960));
    RectTransform* column = Element("Column", nullptr, {0, 200}, {600, 10});
    auto* v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->childControlWidth = v->childForceExpandWidth = true;
    column->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto rows = Children(column, 3, {100, 80});
    rows[0]->gameObject().AddComponent<Image>();
    auto* label = rows[1]->gameObject().AddComponent<Text>();
    label->text = "Go";
    auto* fitter = rows[1]->gameObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    // Anchored to all four edges of the third row, with no size of its own, so its width follows
    // the column's and its number of cells per row can change with it.
    RectTransform* grid = Element("Grid", &rows[2]->gameObject(), {}, {0, 0}, {0, 0}, {1, 1});
    grid->gameObject().AddComponent<GridLayoutGroup>()->constraint = GridConstraint::Flexible;
    Children(grid, 5);
    // A canvas of its own below the column is left out of the column's rows.
    RectTransform* inner = Element("Inner", &column->gameObject(), {}, {50, 50});
    inner->gameObject().AddComponent<Canvas>()->sortingOrder = 1;

    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    // The changes add up: each one is applied to the tree as the earlier ones left it, so their
    // order is part of the test. The empty first entry checks the very first layout.
    const Change changes[] = {
        {"as built", [] {}},
        {"a moved element",
         [&] {
             // A pure move: the sizes stay, but the screen rectangles of the column and everything
             // below it shift.
             column->anchoredPosition = {40, -120};
         }},
        {"a resized canvas", [&] { ASSERT_TRUE(renderer.UseSoftwareTarget(720, 960)); }},
        {"a text that grows", [&] { label->text = "Go on\nand on\nand on"; }},
        {"an element switched off", [&] { rows[0]->gameObject().SetActive(false); }},
        {"and on again", [&] { rows[0]->gameObject().SetActive(true); }},
        {"a group disabled", [&] { v->SetEnabled(false); }},
        {"and enabled", [&] { v->SetEnabled(true); }},
        {"a fitter disabled", [&] { fitter->SetEnabled(false); }},
        {"a new child",
         [&] {
             // Put first, so that every older row has to move down, while the grid gains a sixth
             // cell in the same frame.
             Element("New", &column->gameObject(), {}, {100, 60})->transform().SetAsFirstSibling();
             Element("NewCell", &grid->gameObject());
         }},
        {"the inner canvas off", [&] { inner->gameObject().GetComponent<Canvas>()->SetEnabled(false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        StepFrames(1);
        // Must be copied before the second layout, which writes into the same transforms.
        std::vector<Rect> stepped = LaidOut(*canvasObject);
        // A new instance has remembered nothing, so no answer learnt in an earlier frame can reach
        // the reference layout.
        UiKinds fresh;
        LayOutTree(*canvasObject, canvas->RootRect(), ui().fonts(), fresh);
        // Exact equality is meant: the same inputs have to give the same numbers, with or without
        // remembered state.
        EXPECT_EQ(stepped, LaidOut(*canvasObject));
    }
}

// A drawn frame is laid out when drawn, late renames included; a frame that is not drawn is laid out
// after the updates all the same (the render step may be unhooked while a target stands, as in a
// run that draws no frames).
TEST_F(LayoutGroupTest, EveryFrameEndsLaidOutWhetherOrNotItIsDrawn)
{
    RectTransform* label = Element("Label", nullptr, {}, {10, 10});
    auto* text = label->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->text = "Play";
    auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    auto* renamer = Create("Renamer")->AddComponent<Renamer>();
    renamer->target = text;
    ui().UpdateLayout();
    // The baseline for both directions, growing and shrinking back.
    const float shortWidth = label->size().x;
    ASSERT_GT(shortWidth, 40);

    auto& renderer = runtime().Service<Renderer>();
    struct Case {
        const char* name;
        bool target, hooked;
    };
    for (auto c : {Case{"no target", false, true}, Case{"drawn", true, true}, Case{"not drawn", true, false}}) {
        SCOPED_TRACE(c.name);
        // The assertion macro closes its own if and else, so the else below belongs to this
        // condition.
        if (c.target) ASSERT_TRUE(renderer.UseSoftwareTarget());
        else renderer.SetTarget(nullptr);
        // Kept so that the hook can be put back after a case that removes it.
        auto render = runtime().hooks().render;
        if (!c.hooked) runtime().hooks().render = nullptr;
        EXPECT_EQ(renderer.DrawsFrames(), c.target && c.hooked);
        // A late rename comes after the canvas's late update, so only the layout done while
        // drawing can still see it. Where nothing is drawn the rename must happen in Update, or it
        // would miss that frame's layout.
        renamer->late = renderer.DrawsFrames();

        renamer->rename = "Play again";
        // One frame only: the new width must be there at the end of the frame that renamed the
        // text, not one later.
        StepFrames(1);
        EXPECT_GT(label->size().x, shortWidth * 1.8f) << "renamed late";
        renamer->rename = "Play";
        StepFrames(1);
        EXPECT_NEAR(label->size().x, shortWidth, 0.01f) << "renamed back";
        // Reached even when a check above fails, since those are expectations and do not leave the
        // test.
        runtime().hooks().render = render;
    }
}

} // namespace
} // namespace Engine
