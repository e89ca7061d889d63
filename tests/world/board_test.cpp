/*
 * Checks how a board learns which button lies on which holder and how it answers questions about
 * free slots from that. A button's change starts a short wait, further changes restart it, and
 * when it runs out the holders probe for colliders and the board announces one refresh. Holders
 * keep the result of their last probe, so a test has to let time pass after it builds or moves
 * something and before it reads a tile. The refresh counter and the board pointer are shared
 * between the fixture and the test bodies.
 */
#include "world_fixture.h"

#include "engine/core/runtime.h"

#include <set>

namespace Korvend::World::Testing {
namespace {

class BoardTest : public WorldTest {
protected:
    int refreshes = 0;
    Board* board = nullptr;

    // A 2 x 1 board with one safe area, its first refresh done and not counted.
    void MakeSmallBoard()
    {
        board = MakeBoard(Grid(2, 1), {{5, 0}});
        // Listening starts before the first refresh, which therefore counts; the reset after
        // Settle() makes the tests start from 0.
        board->OnBoardRefreshed.Add([this] { ++refreshes; });
        Settle();
        refreshes = 0;
    }
};

TEST_F(BoardTest, ABurstOfMovesRefreshesOnce005SecondsAfterTheLastOne)
{
    MakeSmallBoard();
    GameButton* button = MakeButton({0, 0});
    BoardTile* first = board->BoardTiles()[0];
    EXPECT_EQ(first->CurrentGameButton(), nullptr) << "holders learn nothing before they probe";

    button->TriggerChange();
    runtime().Frame(0.01f);
    button->TriggerChange();
    runtime().Frame(0.045f);
    EXPECT_EQ(refreshes, 0) << "0.055 s after the first change, 0.045 s after the second";
    EXPECT_EQ(first->CurrentGameButton(), nullptr);

    // 0.045 + 0.006 = 0.051 s after the second change, just past the 0.05 s wait.
    runtime().Frame(0.006f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(first->CurrentGameButton(), button);
    // More time brings no second refresh, so the first change left none of its own behind.
    Settle();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BoardTest, APendingRefreshWaitsWhileTheGameIsPaused)
{
    MakeSmallBoard();
    MakeButton({1, 0})->TriggerChange();
    // The wait runs on scaled time: a whole second at scale 0 neither uses it up nor drops it, and
    // 0.06 s at scale 1 then completes it.
    runtime().time().timeScale = 0;
    StepSeconds(1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_EQ(board->BoardTiles()[1]->CurrentGameButton(), nullptr);

    runtime().time().timeScale = 1;
    StepSeconds(0.06f);
    EXPECT_EQ(refreshes, 1);
    EXPECT_NE(board->BoardTiles()[1]->CurrentGameButton(), nullptr);
}

TEST_F(BoardTest, TheBoardProbesOnceWhenEnabledAndStopsListeningWhenDisabled)
{
    // The button is there before the board and triggers no change, so the one refresh can only
    // come from the board being enabled.
    GameButton* button = MakeButton({0, 0});
    board = MakeBoard(Grid(1, 1));
    board->OnBoardRefreshed.Add([this] { ++refreshes; });
    Settle();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(board->BoardTiles()[0]->CurrentGameButton(), button);

    board->gameObject().SetActive(false);
    button->TriggerChange();
    Settle();
    EXPECT_EQ(refreshes, 1);
}

TEST_F(BoardTest, FreeSlotsCountOnlyEmptyBoardTiles)
{
    // columns is the width of a one-row board, buttons the occupied cells, free the answer
    // expected from both queries. Each case also has an empty safe area at x = 5, which must not
    // count as a slot.
    struct Case {
        const char* name;
        int columns;
        std::vector<Engine::Vec2> buttons;
        bool free;
    };
    const Case cases[] = {
        {"no tiles", 0, {}, false},
        {"all tiles taken, the safe area empty", 2, {{0, 0}, {1, 0}}, false},
        {"one tile free", 2, {{1, 0}}, true},
    };
    BoardTile* outside = Create("Outside")->AddComponent<BoardTile>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameButton*> buttons;
        for (Engine::Vec2 cell : c.buttons) buttons.push_back(MakeButton(cell));
        board = MakeBoard(Grid(c.columns, 1), {{5, 0}});
        Settle();
        EXPECT_EQ(board->HasFreeSlot(), c.free);
        BoardTile* tile = outside; // the out value must be overwritten either way
        EXPECT_EQ(board->TryGetFreeSlot(tile), c.free);
        if (c.free) {
            ASSERT_NE(tile, nullptr);
            // The button lies on cell 1, so the only free tile is the one at x = 0.
            EXPECT_EQ(tile->transform().position().x, 0);
        } else {
            EXPECT_EQ(tile, nullptr);
        }
        // The cases reuse the same cells, so the board and its buttons must be gone before the
        // next pass; the extra frame lets the destruction take effect.
        runtime().Destroy(&board->gameObject());
        for (GameButton* b : buttons) runtime().Destroy(&b->gameObject());
        StepFrames(1);
    }
}

TEST_F(BoardTest, ARandomFreeSlotIsAlwaysEmptyAndEveryEmptyTileCanBeDrawn)
{
    MakeButton({1, 0});
    board = MakeBoard(Grid(4, 1));
    Settle();
    std::set<float> drawn;
    // Tile 1 is taken, which leaves x = 0, 2 and 3. With an even draw, the chance that 60 tries
    // miss one of the three is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        BoardTile* tile = nullptr;
        ASSERT_TRUE(board->TryGetFreeSlot(tile));
        EXPECT_EQ(tile->CurrentGameButton(), nullptr);
        drawn.insert(tile->transform().position().x);
    }
    EXPECT_EQ(drawn, (std::set<float>{0, 2, 3}));
}

TEST_F(BoardTest, AColliderWithoutAButtonOfItsOwnLeavesTheHolderEmpty)
{
    // A bare collider on the button layer, and a button whose collider sits on a child object.
    Engine::GameObject* bare = Create("Bare");
    // On the button layer the probes can hit this collider, so it is the lack of a GameButton on
    // its object that keeps the holder empty.
    bare->SetLayer(ButtonLayer);
    bare->AddComponent<Engine::BoxCollider2D>();

    GameButton* button = MakeButton({1, 0});
    // With the button's own colliders off, only the child's can be hit. The child carries no
    // GameButton, and the holder must not go up to the parent to find one.
    for (auto* collider : button->gameObject().GetComponents<Engine::Collider2D>()) collider->SetEnabled(false);
    Engine::GameObject* part = Create("Part", &button->gameObject());
    part->SetLayer(ButtonLayer);
    part->AddComponent<Engine::BoxCollider2D>();

    board = MakeBoard(Grid(2, 1), {{0, 0}});
    Settle();
    EXPECT_EQ(board->BoardTiles()[0]->CurrentGameButton(), nullptr);
    EXPECT_EQ(board->BoardTiles()[1]->CurrentGameButton(), nullptr);
    EXPECT_EQ(board->SafeAreas()[0]->CurrentGameButton(), nullptr);
    EXPECT_TRUE(board->HasFreeSlot());
}

TEST_F(BoardTest, HoldersLaterEnabledOrInactiveAtCreationAreNotPartOfTheBoard)
{
    Engine::GameObject* root = Create("Board");
    // The root stays inactive until its tiles are in place, so the board gathers them when it is
    // activated, with the hidden tile still inactive at that moment.
    root->SetActive(false);
    auto* b = root->AddComponent<Board>();
    Engine::GameObject* hidden = Create("Hidden Tile", root);
    hidden->AddComponent<BoardTile>();
    hidden->SetActive(false);
    Create("Tile", root)->AddComponent<BoardTile>();
    root->SetActive(true);
    hidden->SetActive(true);
    EXPECT_EQ(b->BoardTiles().size(), 1u);
}

} // namespace
} // namespace Korvend::World::Testing
