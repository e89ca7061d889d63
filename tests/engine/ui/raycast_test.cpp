// Hit testing: topmost target in drawing order, opacity groups, masks, and what stops controls.

#include "ui_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"

namespace Engine {
namespace {

using Testing::UiTest;

class RaycastTest : public UiTest {
protected:
    // A full-screen back panel and, above it, front content inside two nested groups.
    void SetUp() override
    {
        // Fills the canvas and is created first, so it lies beneath everything else and catches
        // whatever the front lets through.
        back = &Panel("Back", nullptr, {}, {1080, 1920})->gameObject();
        outer = Element("Outer", nullptr, {}, {600, 600})->gameObject().AddComponent<CanvasGroup>();
        inner = Element("Inner", &outer->gameObject(), {}, {600, 600})->gameObject().AddComponent<CanvasGroup>();
        frontImage = Panel("Front", &inner->gameObject(), {}, {400, 400});
        front = &frontImage->gameObject();
    }
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    Image* frontImage = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
};

// Front is hit only if both groups around it block; one that does not is enough to send the
// pointer to the back panel, which is in neither. Opacity and interactability have no say in what
// is hit.
TEST_F(RaycastTest, NestedGroupsLetPointersThroughOnlyWhereTheyStopBlocking)
{
    struct Case {
        const char* name;
        bool outerBlocks, innerBlocks;
        float outerAlpha, innerAlpha;
        bool interactable;
        bool hitsFront;
    } cases[] = {
        {"both block", true, true, 1, 1, true, true},
        {"outer lets through", false, true, 1, 1, true, false},
        {"inner lets through", true, false, 1, 1, true, false},
        {"transparent but blocking", true, true, 0, 0, true, true},
        {"not interactable still blocks", true, true, 1, 1, false, true},
    };
    // Every round sets all five values, so no case inherits a setting from the one before.
    for (const Case& c : cases) {
        outer->blocksRaycasts = c.outerBlocks;
        inner->blocksRaycasts = c.innerBlocks;
        outer->alpha = c.outerAlpha;
        inner->alpha = c.innerAlpha;
        outer->interactable = c.interactable;
        EXPECT_EQ(ui().Raycast({270, 480}), c.hitsFront ? front : back) << c.name;
    }
    inner->SetEnabled(false); // a disabled group has no say
    outer->blocksRaycasts = true;
    EXPECT_EQ(ui().Raycast({270, 480}), front);
}

TEST_F(RaycastTest, OnlyActiveRaycastTargetsAreHit)
{
    EXPECT_EQ(ui().Raycast({270, 480}), front);
    frontImage->raycastTarget = false;
    EXPECT_EQ(ui().Raycast({270, 480}), back);
    // Undone before the next step, so that each miss has a single cause.
    frontImage->raycastTarget = true;
    frontImage->SetEnabled(false);
    EXPECT_EQ(ui().Raycast({270, 480}), back);
    frontImage->SetEnabled(true);
    inner->gameObject().SetActive(false);
    EXPECT_EQ(ui().Raycast({270, 480}), back);
    back->SetActive(false);
    EXPECT_EQ(ui().Raycast({270, 480}), nullptr);
}

TEST_F(RaycastTest, LaterSiblingsAndHigherCanvasesAreOnTop)
{
    back->transform().SetAsLastSibling();
    EXPECT_EQ(ui().Raycast({270, 480}), back);

    // The sorting order outranks the hierarchy: at 5 the badge covers the fixture's canvas, at -5
    // it falls behind it, and the change counts from the next raycast on.
    auto* top = Create("Top Canvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    auto* topImage = Panel("Badge", top);
    EXPECT_EQ(ui().Raycast({270, 480}), &topImage->gameObject());
    top->GetComponent<Canvas>()->sortingOrder = -5;
    EXPECT_EQ(ui().Raycast({270, 480}), back);
}

// The spill reaches 500 units to each side and the mask 300. The point at 250 is already outside
// the 400-wide front panel, which does not clip, and the one at 400 is still on the spill, so only
// the mask can reject it.
TEST_F(RaycastTest, MaskCutsOffChildrenOutsideItsRectangle)
{
    inner->gameObject().AddComponent<Mask>();
    RectTransform* spill = Element("Spill", front, {0, 0}, {1000, 100}); // wider than its 600-wide mask
    spill->gameObject().AddComponent<Image>();
    EXPECT_EQ(ui().Raycast(Screen({250, 0})), &spill->gameObject()); // inside the 600-wide mask
    EXPECT_EQ(ui().Raycast(Screen({400, 0})), back);                 // outside it
}

// Switching off the outer group reaches the button through the inner one, which stays
// interactable. The button still takes the tap, and so the one on the back panel counts nothing
// either.
TEST_F(RaycastTest, NonInteractableGroupStopsButtonsButStillCatchesThePress)
{
    auto* button = front->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    int backClicks = 0;
    back->AddComponent<Button>()->onClick.AddListener([&] { ++backClicks; });
    outer->interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(button->IsInteractable());
    // Gives the button a frame to show its state before the tint is read.
    StepFrames(1);
    EXPECT_EQ(frontImage->tint, button->disabledColor);
    outer->interactable = true;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace Engine
