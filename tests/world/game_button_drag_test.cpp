/*
 * Drives a button's drag calls directly, without touches or a camera, and checks where a drop
 * ends: on a free cell, in a merge, in a safe area or back at its start. Each test makes its
 * buttons, calls Ready so the manager takes them in, then drops them and reads positions, log
 * lines and the count of location changes.
 */
#include "world_fixture.h"

#include "engine/core/runtime.h"
#include "engine/input/touch.h"

namespace Korvend::World::Testing {
namespace {

using Engine::LogLevel;

// A 3 x 1 board with a safe area at (0, 3), a manager, and the first refresh done.
class GameButtonDragTest : public WorldTest {
protected:
    Engine::Finger finger;
    Board* board = nullptr;
    ButtonsManager* manager = nullptr;
    int changes = 0;

    void SetUp() override
    {
        WorldTest::SetUp();
        board = MakeBoard(Grid(3, 1), {{0, 3}});
    }
    void Ready()
    {
        manager = MakeManager();
        Settle();
        // Counting starts only after the board has settled, so placements made during setup are
        // not included.
        GameButton::OnAnyGameButtonChangedLocation.Add([this](GameButton*) { ++changes; });
    }
    // Lifts the button, carries it to `to` and lets go.
    void Drop(GameButton& button, Engine::Vec2 to)
    {
        ASSERT_TRUE(button.StartDrag(finger));
        // Setting the position directly skips the gradual follow, so the drop is judged exactly at
        // `to`.
        button.SetPosition(Engine::Vec3{to});
        button.EndDrag(finger);
    }
};

TEST_F(GameButtonDragTest, DropsOnFreeCellsPlaceOnTheTileAndDropsElsewhereFlyBack)
{
    GameButton* button = MakeButton({0, 0});
    GameButton* other = MakeButton({2, 0});
    Ready();

    Drop(*button, {1.2f, 0.1f});
    EXPECT_TRUE(log().Contains(LogLevel::Info, "can Place"));
    EXPECT_EQ(button->transform().position(), (Engine::Vec3{1, 0, 0})) << "snaps to the tile under its base";
    EXPECT_EQ(changes, 1);
    Settle();

    struct Case {
        const char* name;
        Engine::Vec2 to;
    };
    // Raising the other button to level 2 makes the pair unequal; at equal levels the second case
    // would merge instead of flying back.
    other->Setup(true, 2);
    for (const Case& c : {Case{"off the board", {1, 6}}, Case{"onto a button of another level", {2, 0}}}) {
        SCOPED_TRACE(c.name);
        log().Clear();
        changes = 0;
        Drop(*button, c.to);
        EXPECT_TRUE(log().Contains(LogLevel::Info, "Reset Drag"));
        // The button returns to (1, 0), where the first drop left it, not to the cell it was
        // created on.
        EXPECT_EQ(button->transform().position(), (Engine::Vec3{1, 0, 0}));
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(manager->AllGameButtons().size(), 2u);
    }
}

TEST_F(GameButtonDragTest, DroppedOnAnEqualButtonTheyMergeWhereThePartnerLay)
{
    GameButton* dropped = MakeButton({0, 0});
    GameButton* partner = MakeButton({2, 0});
    Ready();
    Drop(*dropped, {2.1f, 0});
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Can Merge Here "));
    // The merge takes time to play out, so the list is read only after settling.
    Settle();
    ASSERT_EQ(manager->AllGameButtons().size(), 1u);
    GameButton* merged = manager->AllGameButtons()[0].Get();
    EXPECT_EQ(merged->Level(), 2);
    EXPECT_EQ(merged->transform().position(), partner->transform().position());
    EXPECT_EQ(board->BoardTiles()[2]->CurrentGameButton(), merged);
}

TEST_F(GameButtonDragTest, ASafeAreaTakesADropAndRefusesItsOwnButtonBack)
{
    GameButton* button = MakeButton({0, 0});
    Ready();
    Drop(*button, {0.2f, 3.1f});
    EXPECT_EQ(button->CurrentSafeArea(), board->SafeAreas()[0]);
    EXPECT_EQ(button->transform().position(), (Engine::Vec3{0, 3, 0}));
    Settle();
    EXPECT_TRUE(button->GetAllNeighbourButtons().empty());

    changes = 0;
    // The area already holds this button, so the drop counts as refused and no change is reported.
    Drop(*button, {0, 3.2f});
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Reset Drag"));
    EXPECT_EQ(changes, 0);

    Drop(*button, {1, 0});
    EXPECT_EQ(button->CurrentSafeArea(), nullptr) << "taken out of the holder";
    EXPECT_EQ(button->transform().position(), (Engine::Vec3{1, 0, 0}));
}

// The step is 20 times the last frame's time, as a share of the remaining distance: 20 * 0.01 =
// 0.2 moves 0.4 of 2 units. At 0.1 s the factor would be 2, and it is held at 1 so the button
// stops at the finger instead of overshooting.
TEST_F(GameButtonDragTest, TheButtonFollowsTheFingerByTwentyTimesTheFrameTime)
{
    GameButton* button = MakeButton({0, 0});
    Ready();
    ASSERT_TRUE(button->StartDrag(finger));
    runtime().Frame(0.01f);
    button->UpdateDrag(finger, {2, 0});
    EXPECT_NEAR(button->transform().position().x, 0.4f, 1e-5f) << "a fifth of the way";
    runtime().Frame(0.1f);
    button->UpdateDrag(finger, {2, 0});
    EXPECT_NEAR(button->transform().position().x, 2, 1e-5f) << "all the way";
}

} // namespace
} // namespace Korvend::World::Testing
