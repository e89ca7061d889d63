/*
 * Drives GameButton and its shared click base inside a running world, checking levels, colours,
 * sort layers, neighbours, safe areas, bounces and the way a button dies. Most cases build a
 * button from the fixture's template, call Setup or another public method, then read the
 * renderers, texts and transforms it was meant to change. Effects that are tweened need stepped
 * time before they can be read, while immediate ones are checked before any step. The last case
 * repeats the wiring, colour and neighbour checks on the template loaded from the game's own
 * content.
 */
#include "world_fixture.h"

#include "engine/content/templates.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"
#include "world/button_colors.h"

#include <climits>

namespace Korvend::World::Testing {
namespace {

using Engine::Color;
using Engine::LogLevel;

// Compares channel by channel with a tolerance, since colours that went through HSV or blending
// carry rounding errors. The checks do not abort, so one failure can report several wrong channels
// together.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// Clicks through the shared base alone.
class PlainButton : public GameButtonBase {
    KORVEND_COMPONENT(PlainButton)
};

class GameButtonTest : public WorldTest {};

TEST_F(GameButtonTest, ValueIsTwoToTheLevelAndLevelsOutsideThirtyTwoBitsAreKeptInRange)
{
    struct Case {
        int requested;
        int level;
        int value;
        bool warns;
    };
    // Levels are held between 0 and 30, because 1 << 31 does not fit a signed 32-bit int. So 31
    // and 1000 both end at level 30 with value 1073741824, and -2 ends at level 0 with value 1.
    // Just the corrected requests warn; 30 itself is still valid.
    const Case cases[] = {
        {0, 0, 1, false},         {1, 1, 2, false},        {3, 3, 8, false},          {10, 10, 1024, false},
        {30, 30, 1 << 30, false}, {31, 30, 1 << 30, true}, {1000, 30, 1 << 30, true}, {-2, 0, 1, true},
    };
    GameButton* button = MakeButton({0, 0}, 0);
    EXPECT_EQ(button->Level(), 0);
    EXPECT_EQ(button->Value(), 1) << "never set up";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        // One button and one log serve the whole table, so a warning left over from request 31
        // would otherwise be counted again for 1000.
        log().Clear();
        button->Setup(true, c.requested);
        EXPECT_EQ(button->Level(), c.level);
        EXPECT_EQ(button->Value(), c.value);
        EXPECT_EQ(log().Count(LogLevel::Warning), c.warns ? 1u : 0u);
    }
}

TEST_F(GameButtonTest, SetupWithoutCustomLevelUsesInitLevelAndPaintsTextsTrailsAndBody)
{
    GameButton* button = MakeButton({0, 0}, 0);
    button->initLevel = 3;
    // With false as first argument the 7 must be ignored: initLevel 3 gives 2^3 = 8, while a level
    // of 7 would have shown "+128".
    button->Setup(false, 7);
    EXPECT_EQ(button->Level(), 3);
    EXPECT_EQ(button->texts[0]->text, "+8");
    ExpectColor(button->MainColor(), {0, 0, 1, 1});
    ExpectColor(button->mainBodySpriteRenderer->color, {0, 0, 1, 1});
    ExpectColor(button->mainBodyShadowSpriteRenderer->color, ShadowColorOf({0, 0, 1, 1}));
    ExpectColor(button->trailRenderers[0]->startColor, {0, 0, 1, 1});
    ExpectColor(button->trailRenderers[0]->endColor, {0, 0, 1, 0});
}

TEST_F(GameButtonTest, LongNumbersShrinkToFitTheBody)
{
    // Set on the template before the copy is made, so the button starts out with 0.4 as its
    // authored size.
    Template().GetComponent<GameButton>()->texts[0]->fontSize = 0.4f;
    GameButton* button = MakeButton({0, 0}, 0);
    button->Setup(true, 3);
    EXPECT_FLOAT_EQ(button->texts[0]->fontSize, 0.4f);
    // Shrinking starts from the authored size and not from the last result: eight characters give
    // 0.4 * 3.5 / 8 = 0.175, and the short "+4" afterwards must return to the full 0.4.
    button->Setup(true, 20); // "+1048576", 8 characters where 3.5 fit
    EXPECT_FLOAT_EQ(button->texts[0]->fontSize, 0.4f * 3.5f / 8);
    button->Setup(true, 2);
    EXPECT_FLOAT_EQ(button->texts[0]->fontSize, 0.4f);
}

TEST_F(GameButtonTest, LevelColoursAreCyclicAndSurviveLevelZeroAndAnEmptyList)
{
    const std::vector<Color> four = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    struct Case {
        int level;
        Color expected;
    };
    // The colour index is level - 1, wrapped over the list: level 5 gives 4 mod 4 = 0, level 6
    // gives 1, and level 0 steps back from the first entry to the last, four[3].
    for (const Case& c : {Case{1, four[0]}, Case{4, four[3]}, Case{5, four[0]}, Case{6, four[1]}, Case{0, four[3]}}) {
        SCOPED_TRACE(c.level);
        Color out;
        ASSERT_TRUE(ColorForLevel(four, c.level, out));
        ExpectColor(out, c.expected);
    }

    Engine::GameObject* bare = MakeTemplate("No Colours", 0, {});
    GameButton* button = MakeButton({0, 0}, 0, bare);
    button->mainBodySpriteRenderer->color = {0.2f, 0.4f, 0.6f, 1};
    // With no colours to choose from, Setup logs an error but carries on: the body keeps the
    // colour it already had, MainColor takes that same colour, and the text still becomes 2^2 = 4.
    button->Setup(true, 2);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "buttonColors is empty"));
    ExpectColor(button->MainColor(), {0.2f, 0.4f, 0.6f, 1});
    ExpectColor(button->mainBodySpriteRenderer->color, {0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(button->texts[0]->text, "+4");
}

TEST_F(GameButtonTest, ShadowIsSlightlyEarlierInHueAndDarker)
{
    struct Case {
        const char* name;
        Hsv main;
        Hsv shadow;
    };
    // The shadow takes 0.03 off the hue and 0.15 off the value and keeps the saturation. Hue 0.01
    // becomes -0.02 and wraps to 0.98; value 0.1 would become -0.05 and stops at 0.
    const Case cases[] = {
        {"hue wraps below zero", {0.01f, 0.8f, 0.9f}, {0.98f, 0.8f, 0.75f}},
        {"dark colour goes black", {0.5f, 0.5f, 0.1f}, {0.47f, 0.5f, 0.0f}},
        {"ordinary", {0.6f, 0.7f, 0.8f}, {0.57f, 0.7f, 0.65f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Color shadow = ShadowColorOf(HsvToRgb(c.main, 0.3f));
        EXPECT_EQ(shadow.a, 1);
        Hsv got = RgbToHsv(shadow);
        EXPECT_NEAR(got.v, c.shadow.v, 1e-4f);
        // At value 0 the RGB result is black whatever hue and saturation went in, so converting
        // back cannot recover them and the colour is compared with black instead.
        if (c.shadow.v > 0) {
            EXPECT_NEAR(got.h, c.shadow.h, 1e-4f);
            EXPECT_NEAR(got.s, c.shadow.s, 1e-4f);
        } else {
            ExpectColor(shadow, Color::Black());
        }
    }
}

TEST_F(GameButtonTest, SortLayersLiftWhileDraggedAndKeepTheShadowTwoBelowTheBody)
{
    GameButton* button = MakeButton({0, 0}, 0);
    button->bodySortLayer = 10;
    button->textSortLayer = 15;
    button->increaseSortLayerByDragging = 3;
    struct Case {
        bool visible;
        int body, shadow, text;
    };
    // Dragged, the body goes to 10 + 3 = 13, the text to 15 + 3 = 18 and the shadow to 13 - 2 =
    // 11. The second case reuses the lifted button, so it also proves that the lift is taken off
    // again and does not add up.
    for (const Case& c : {Case{true, 13, 11, 18}, Case{false, 10, 8, 15}}) {
        button->SetSortLayer(c.visible);
        EXPECT_EQ(button->mainBodySpriteRenderer->sortingOrder, c.body);
        EXPECT_EQ(button->mainBodyShadowSpriteRenderer->sortingOrder, c.shadow);
        EXPECT_EQ(button->texts[0]->sortingOrder, c.text);
    }
}

TEST_F(GameButtonTest, NeighboursAreTheButtonsAtTheLineTipsEachListedOnce)
{
    // A at the centre; B above, C to the right; D two cells left (out of reach).
    GameButton* a = MakeButton({0, 0});
    GameButton* b = MakeButton({0, 1});
    GameButton* c = MakeButton({1, 0});
    MakeButton({-2, 0});
    // The result follows the order of the connection lines, so b, found by the up line, comes
    // before c, found by the right one, whatever order the buttons were made in.
    std::vector<GameButton*> found = a->GetAllNeighbourButtons();
    EXPECT_EQ(found, (std::vector<GameButton*>{b, c})) << "up, left, down, right";

    // The search also starts the tweens that open or close the lines. They need time to finish:
    // scale 1 where a neighbour was found, 0 where none was.
    StepSeconds(0.3f);
    auto scale = [&](int line) { return a->connectionLines[std::size_t(line)]->transform().localScale().x; };
    EXPECT_FLOAT_EQ(scale(0), 1);
    EXPECT_FLOAT_EQ(scale(1), 0);
    EXPECT_FLOAT_EQ(scale(2), 0);
    EXPECT_FLOAT_EQ(scale(3), 1);
    ExpectColor(a->connectionLines[0]->spriteRenderer->color, a->MainColor());

    // Two lines reaching the same neighbour: turn the down line up.
    a->connectionLines[2]->transform().SetLocalRotation(Engine::Quat::Identity());
    EXPECT_EQ(a->GetAllNeighbourButtons(), (std::vector<GameButton*>{b, c}));
}

TEST_F(GameButtonTest, AButtonInASafeAreaHasNoNeighboursAndLeavesItsLinesAlone)
{
    Board* board = MakeBoard({}, {{0, 0}});
    GameButton* a = MakeButton({3, 3});
    // Stands one cell above the safe area, where the up line of a would find it if the search
    // still ran.
    MakeButton({0, 1});
    a->PlaceOnSafeArea(*board->SafeAreas()[0]);
    StepSeconds(0.3f); // the set-up's own line tweens end
    // Half size is neither of the two scales a line tween ends at, so a tween started by the
    // search would move it away from 0.5 in either direction.
    a->connectionLines[0]->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    EXPECT_TRUE(a->GetAllNeighbourButtons().empty());
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(a->connectionLines[0]->transform().localScale().x, 0.5f);
}

TEST_F(GameButtonTest, PlacingOnASafeAreaRestsTheCentreThereAndAnnouncesTheMove)
{
    Board* board = MakeBoard({}, {{4, 2}});
    SafeArea* area = board->SafeAreas()[0];
    GameButton* button = MakeButton({0, 0});
    // The middle point is what comes to rest on the area, so its offset is subtracted from the
    // target: 4 - 0.5 = 3.5 and 2 - 0.25 = 1.75.
    button->middlePoint->transform().SetLocalPosition({0.5f, 0.25f, 0});
    std::vector<GameButton*> moved;
    // The event is shared by all buttons. Subscribing after MakeButton keeps whatever creation
    // announces out of the list, so the single entry belongs to the placement.
    GameButton::OnAnyGameButtonChangedLocation.Add([&](GameButton* b) { moved.push_back(b); });

    button->PlaceOnSafeArea(*area);
    EXPECT_EQ(button->CurrentSafeArea(), area);
    EXPECT_EQ(button->transform().position(), (Engine::Vec3{3.5f, 1.75f, 0}));
    EXPECT_EQ(moved, (std::vector<GameButton*>{button}));
}

TEST_F(GameButtonTest, TheBaseClickBouncesOnlyWhenAllowedAndABounceRestartsFromTheLoweredHeight)
{
    Engine::GameObject* object = Create("Plain");
    // Kept inactive until body is assigned, so that the component wakes with its wiring complete.
    object->SetActive(false);
    auto* plain = object->AddComponent<PlainButton>();
    Engine::GameObject* body = Create("Body", object);
    body->transform().SetLocalPosition({0, 1, 0});
    plain->body = body;
    object->SetActive(true);
    auto height = [&] { return body->transform().localPosition().y; };

    plain->canClick = false;
    EXPECT_FALSE(plain->Click());
    // A refused click must not start a bounce either; the frame gives a wrongly started one time
    // to move the body.
    StepFrames(1);
    EXPECT_FLOAT_EQ(height(), 1);

    plain->canClick = true;
    EXPECT_TRUE(plain->Click());
    EXPECT_NEAR(height(), 0.8f, 1e-5f) << "drops at once";
    StepSeconds(0.1f);
    EXPECT_GT(height(), 0.85f);
    // A restart during the rise must still aim for the resting height of 1. Taking the current
    // height as the new rest would let the body sink a little further with each quick click; the
    // last check, 0.25 seconds after the restart, expects exactly 1.
    plain->PreformClick();
    EXPECT_NEAR(height(), 0.8f, 1e-5f) << "starts again from the bottom";
    StepSeconds(0.1f);
    EXPECT_GT(height(), 0.85f);
    StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(height(), 1);
}

TEST_F(GameButtonTest, FadeInGrowsFromTwoAndAHalfToOne)
{
    GameButton* button = MakeButton({0, 0});
    auto scale = [&] { return button->elementsContainer->transform().localScale().x; };
    // The scale jumps to 2.5 within the call, before any frame runs, and then shrinks: still on
    // its way or done at 0.2 seconds, exactly 1 by 0.4.
    button->DoFadeInAnimation();
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Fade In Animation"));
    EXPECT_FLOAT_EQ(scale(), 2.5f);
    StepSeconds(0.2f);
    EXPECT_LT(scale(), 2.5f);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(GameButtonTest, PreparedToDieTheButtonLeavesPhysicsAndDyingOnlyHidesIt)
{
    GameButton* button = MakeButton({0, 0});
    button->PrepareToDie();
    for (auto* collider : button->gameObject().GetComponents<Engine::Collider2D>()) EXPECT_FALSE(collider->enabled());
    EXPECT_EQ(button->mainBodySpriteRenderer->sortingOrder, 2);
    EXPECT_EQ(button->body->transform().localScale().x, 1.5f);
    // The board is made after the colliders were switched off, so its tile has to come up empty
    // although the button object is still active.
    Board* board = MakeBoard(Grid(1, 1));
    Settle();
    EXPECT_EQ(board->BoardTiles()[0]->CurrentGameButton(), nullptr);

    button->Die();
    // The frame lets a deferred destruction happen if one was requested, so the check after it
    // really tells hiding from destroying.
    StepFrames(1);
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_FALSE(button->gameObject().IsDestroyed());
}

TEST_F(GameButtonTest, TheShippedTemplateLoadsCleanAndIsFullyWired)
{
    Engine::GameObject* root = runtime().Service<Engine::Templates>().Load("GameButton");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log().Count(LogLevel::Error), 0u);
    EXPECT_EQ(log().Count(LogLevel::Warning), 0u);
    EXPECT_EQ(root->layer(), runtime().Service<Engine::Layers>().Index("Button"));

    GameButton* button = MakeButton({0, 0}, 3, root);
    EXPECT_TRUE(button->body && button->elementsContainer && button->middlePoint);
    EXPECT_TRUE(button->mainBodySpriteRenderer && button->mainBodyShadowSpriteRenderer);
    ASSERT_EQ(button->tiles.size(), 1u);
    EXPECT_EQ(button->GetBaseTile()->transform().position(), button->transform().position());
    ASSERT_FALSE(button->texts.empty());
    for (auto& text : button->texts) EXPECT_EQ(text->text, "+8");
    // Level 3 uses entry 2, following the level - 1 rule; at() throws if the shipped list is
    // shorter than that.
    ExpectColor(button->MainColor(), button->buttonColors.at(2));
    ASSERT_EQ(button->trailRenderers.size(), 1u);
    EXPECT_TRUE(button->trailRenderers[0]);

    // The lines reach the four neighbouring cells, up, left, down, right.
    const Engine::Vec2 tips[] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    ASSERT_EQ(button->connectionLines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(button->connectionLines[i] && button->connectionLines[i]->spriteRenderer);
        Engine::Vec2 tip = button->connectionLines[i]->TipPoint();
        EXPECT_NEAR(tip.x, tips[i].x, 1e-5f);
        EXPECT_NEAR(tip.y, tips[i].y, 1e-5f);
    }
    // Tip positions alone do not prove that a search hits anything, so a second shipped button on
    // the right-hand cell has to be found too.
    GameButton* right = MakeButton({1, 0}, 1, root);
    EXPECT_EQ(button->GetAllNeighbourButtons(), (std::vector<GameButton*>{right}));
}

} // namespace
} // namespace Korvend::World::Testing
