/*
 * Checks the manager that keeps the list of buttons in play and runs merges, presses and purchases
 * on it. It collects the active buttons when it is created, and from then on purchases and merge
 * results join the list while merged partners leave it. Merges and press bounces take time, so the
 * tests step the clock and look at the state before, during and after them. What the manager
 * announces is recorded by listeners in the fixture and compared by pointer. Most tests therefore
 * create their buttons first, then the manager, and let the board settle before they rely on what
 * a holder contains.
 */
#include "world_fixture.h"

#include "engine/core/runtime.h"

#include <algorithm>
#include <climits>
#include <set>

namespace Korvend::World::Testing {
namespace {

using Engine::LogLevel;

class ButtonsManagerTest : public WorldTest {
protected:
    ButtonsManager* manager = nullptr;
    // One inner list for each announced press, in the order of the announcements; a press without
    // buttons adds an empty list.
    std::vector<std::vector<GameButton*>> presses;
    std::vector<GameButton*> added;

    // Call this after creating the buttons that the manager should collect. The listeners are
    // attached afterwards, so they record only what happens from then on.
    void MakeListenedManager()
    {
        manager = MakeManager();
        manager->OnButtonsPressed.Add([this](const GameButtonList& pressed) {
            std::vector<GameButton*> raw;
            for (auto& b : pressed) raw.push_back(b.Get());
            presses.push_back(raw);
        });
        manager->OnNewButtonAdded.Add([this](GameButton* b) { added.push_back(b); });
    }

    std::vector<GameButton*> All() const
    {
        std::vector<GameButton*> raw;
        for (auto& b : manager->AllGameButtons()) raw.push_back(b.Get());
        return raw;
    }

    bool Listed(GameButton* button) const
    {
        auto all = All();
        return std::find(all.begin(), all.end(), button) != all.end();
    }

    // Counts only enabled colliders: a button whose colliders are all switched off has left
    // physics and cannot be found by probes.
    static bool HasCollider(GameButton* button)
    {
        for (auto* c : button->gameObject().GetComponents<Engine::Collider2D>())
            if (c->enabled()) return true;
        return false;
    }
};

TEST_F(ButtonsManagerTest, CreationCollectsTheActiveButtonsAndSetsThemUpAtTheirInitialLevel)
{
    GameButton* a = MakeButton({0, 0}, 0);
    // Differs from the level 0 the button was made with, so reading 2 later proves that the
    // manager set it up; the hidden button keeps its 0.
    a->initLevel = 2;
    GameButton* hidden = MakeButton({1, 0}, 0);
    hidden->gameObject().SetActive(false);
    MakeListenedManager();
    EXPECT_EQ(ButtonsManager::Instance, manager);
    EXPECT_EQ(All(), (std::vector<GameButton*>{a}));
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(a->ButtonsManager.Get(), manager);
    EXPECT_EQ(hidden->Level(), 0);

    runtime().Destroy(&manager->gameObject());
    StepFrames(1);
    EXPECT_EQ(ButtonsManager::Instance, nullptr);
}

TEST_F(ButtonsManagerTest, CanMergeNeedsEqualIndicesWithATemplateAfterThem)
{
    MakeListenedManager();
    // The second position in the merge order and also the last, so buttons made from it have no
    // template to turn into.
    Engine::GameObject* last = MakeTemplate("Last", 1);
    GameButton* a = MakeButton({0, 0}, 1);
    GameButton* b = MakeButton({1, 0}, 5);
    b->buttonTypeIndex = 3;
    GameButton* c = MakeButton({2, 0}, 1, last);
    GameButton* d = MakeButton({3, 0}, 1, last);
    struct Case {
        const char* name;
        GameButton *first, *second;
        bool merge;
    };
    // The first row differs in level (1 and 5) and in buttonTypeIndex and still merges, because
    // only the position in the merge order is compared. The second row has equal positions but
    // nothing after them.
    const Case cases[] = {
        {"equal index, other level and type", a, b, true},
        {"last template position", c, d, false},
        {"different index", a, c, false},
        {"one missing", a, nullptr, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(manager->CanMerge(k.first, k.second), k.merge);
    }
}

TEST_F(ButtonsManagerTest, TheCellOfABoardMergeCannotBeTakenWhileThePartnersSlide)
{
    GameButton* dropped = MakeButton({0, 0}, 2);
    GameButton* target = MakeButton({1, 0}, 2);
    MakeListenedManager();
    Board* board = MakeBoard(Grid(3, 1));
    Settle();
    BoardTile* cell = board->BoardTiles()[1];
    ASSERT_EQ(cell->CurrentGameButton(), target);
    ASSERT_TRUE(manager->Merge(dropped, target));
    StepSeconds(0.1f);
    // The probe finds nothing since the partners' colliders are off, yet the cell still refuses a
    // placement: it is reserved for the result, not occupied.
    cell->CheckForButton();
    EXPECT_EQ(cell->CurrentGameButton(), nullptr) << "the partners have left physics";
    EXPECT_FALSE(cell->CanPlace(nullptr));
    BoardTile* free = nullptr;
    // The slot is drawn at random, so a single draw could miss the reserved cell by luck; twenty
    // make that unlikely.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(board->TryGetFreeSlot(free));
        EXPECT_NE(free, cell);
    }
    // 0.4 s after the start the merge is over. The result has to be known to the cell without
    // waiting for a board refresh, or the cell would look free once its reservation is lifted.
    StepSeconds(0.3f);
    ASSERT_EQ(manager->AllGameButtons().size(), 1u);
    EXPECT_EQ(cell->CurrentGameButton(), manager->AllGameButtons()[0].Get()) << "the result holds the cell at once";
    EXPECT_FALSE(cell->IsReserved());
}

TEST_F(ButtonsManagerTest, ABoardMergeOfTwoLevelThreeButtonsGivesALevelFourWorthSixteenWhereTheSecondWas)
{
    GameButton* dropped = MakeButton({0, 0}, 3);
    GameButton* target = MakeButton({2, 1}, 3);
    MakeListenedManager();
    Board* board = MakeBoard(Grid(3, 2));
    Settle();
    // Creating the manager put the buttons at their initial level, so level 3 has to be set again
    // here.
    for (GameButton* b : {dropped, target}) b->Setup(true, 3);
    int changes = 0;
    // Attached after the setup, so the count covers only what the merge itself announces.
    GameButton::OnAnyGameButtonChangedLocation.Add([&](GameButton*) { ++changes; });

    ASSERT_TRUE(manager->Merge(dropped, target));
    // Both jumps happen inside Merge(), before any time passes: the dropped button goes from x = 0
    // to -1 and the target from x = 2 to 3.
    EXPECT_EQ(dropped->transform().position(), (Engine::Vec3{-1, 0, 0})) << "jumps one unit to its left";
    EXPECT_EQ(target->transform().position(), (Engine::Vec3{3, 1, 0}));

    StepSeconds(0.2f);
    EXPECT_FALSE(HasCollider(dropped));
    EXPECT_FALSE(HasCollider(target));
    EXPECT_TRUE(Listed(dropped) && Listed(target)) << "they leave the list only at the end";
    // Tile 5 is the target's cell: tiles run row by row, so column 2 of row 1 in a grid three wide
    // is 1 * 3 + 2 = 5.
    board->BoardTiles()[5]->CheckForButton();
    EXPECT_EQ(board->BoardTiles()[5]->CurrentGameButton(), nullptr) << "probes ignore the partners";

    StepSeconds(0.1f);
    EXPECT_FALSE(dropped->gameObject().activeSelf());
    EXPECT_FALSE(target->gameObject().activeSelf());
    ASSERT_EQ(manager->AllGameButtons().size(), 1u);
    GameButton* merged = manager->AllGameButtons()[0].Get();
    EXPECT_EQ(merged->Level(), 4);
    // The value is two to the power of the level: level 3 is worth 8, level 4 is worth 16.
    EXPECT_EQ(merged->Value(), 16);
    EXPECT_EQ(merged->texts[0]->text, "+16");
    EXPECT_EQ(merged->transform().position(), (Engine::Vec3{2, 1, 0}));
    EXPECT_EQ(changes, 1) << "the result announces its arrival";
    EXPECT_TRUE(added.empty()) << "merge results are not purchases";

    Settle();
    EXPECT_EQ(board->BoardTiles()[5]->CurrentGameButton(), merged);
}

TEST_F(ButtonsManagerTest, ASafeAreaMergeMakesTheNextLevelInTheHolderAndHoldsOtherDropsMeanwhile)
{
    Board* board = MakeBoard({}, {{4, 0}});
    SafeArea* area = board->SafeAreas()[0];
    GameButton* occupant = MakeButton({0, 0}, 2);
    GameButton* dropped = MakeButton({4, 1}, 2);
    GameButton* third = MakeButton({6, 0}, 2);
    MakeListenedManager();
    for (GameButton* b : {occupant, dropped, third}) b->Setup(true, 2);
    // Settle() must follow, because the area has to know its occupant before the next drop can be
    // judged as a merge.
    occupant->PlaceOnSafeArea(*area);
    Settle();
    ASSERT_EQ(area->CurrentGameButton(), occupant);

    EXPECT_FALSE(area->CanPlace(occupant)) << "it already holds this very button";
    EXPECT_TRUE(area->CanPlace(dropped));
    // Place() comes first, while the area still holds the occupant: it sees two equal buttons and
    // starts the merge. PlaceOnSafeArea() then ties the dropped button to the area.
    area->Place(dropped);
    dropped->PlaceOnSafeArea(*area);
    EXPECT_TRUE(area->IsMerging());
    StepSeconds(0.1f);
    EXPECT_FALSE(area->CanPlace(third)) << "the holder looks empty, but its merge result is on the way";

    // 0.1 + 0.15 = 0.25 s after the drop the result is there.
    StepSeconds(0.15f);
    EXPECT_FALSE(area->IsMerging());
    // Three buttons less two partners plus one result make two. The result is appended, so it
    // comes after the third button, at index 1.
    ASSERT_EQ(manager->AllGameButtons().size(), 2u);
    GameButton* merged = manager->AllGameButtons()[1].Get();
    EXPECT_EQ(merged->Level(), 3) << "two buttons of level 2 make one of level 3";
    EXPECT_EQ(merged->Value(), 8);
    EXPECT_EQ(merged->texts[0]->text, "+8");
    EXPECT_EQ(merged->CurrentSafeArea(), area);
    EXPECT_EQ(merged->transform().position(), (Engine::Vec3{4, 0, 0}));
    Settle();
    EXPECT_EQ(area->CurrentGameButton(), merged);
    EXPECT_TRUE(added.empty());
}

TEST_F(ButtonsManagerTest, ASafeAreaGivenAButtonWhileEmptyOrOfAnotherIndexMergesNothing)
{
    Board* board = MakeBoard({}, {{4, 0}, {8, 0}});
    SafeArea* empty = board->SafeAreas()[0];
    SafeArea* held = board->SafeAreas()[1];
    Engine::GameObject* other = MakeTemplate("Other", 1);
    GameButton* occupant = MakeButton({8, 0}, 1);
    // Same level as the occupant but another position in the merge order, so the area refuses it.
    GameButton* stranger = MakeButton({0, 0}, 1, other);
    GameButton* newcomer = MakeButton({2, 0}, 1);
    MakeListenedManager();
    Settle();

    EXPECT_FALSE(held->CanPlace(stranger));
    EXPECT_TRUE(empty->CanPlace(newcomer));
    // With nothing to merge with, the area simply takes the newcomer as its button, at once and
    // without a probe.
    empty->Place(newcomer);
    EXPECT_FALSE(empty->IsMerging());
    EXPECT_EQ(empty->CurrentGameButton(), newcomer);
    // A null button is accepted and only logged; the three buttons in play are untouched.
    empty->Place(nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Info, "Add NO Button"));
    Settle();
    EXPECT_EQ(manager->AllGameButtons().size(), 3u);
    EXPECT_EQ(held->CurrentGameButton(), occupant);
}

TEST_F(ButtonsManagerTest, MergesAreRefusedForTheSameButtonAndAtTheHighestLevel)
{
    GameButton* a = MakeButton({0, 0}, 1);
    GameButton* b = MakeButton({1, 0}, 1);
    MakeListenedManager();
    // Only a is at the highest level, and that is enough to refuse the pair. A refused merge must
    // leave both colliders on, or the buttons could no longer be found by probes.
    a->Setup(true, GameButton::MaxLevel);
    EXPECT_FALSE(manager->Merge(a, a));
    EXPECT_FALSE(manager->Merge(a, b));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "merges no further"));
    EXPECT_TRUE(HasCollider(a));
    EXPECT_TRUE(HasCollider(b));
}

TEST_F(ButtonsManagerTest, APressChainOverARingListsEachConnectedButtonOnceDepthFirst)
{
    // A 2 x 2 ring (a b / c d, a at the bottom left) and a lone button far away.
    GameButton* a = MakeButton({0, 0});
    GameButton* b = MakeButton({1, 0});
    GameButton* c = MakeButton({0, 1});
    GameButton* d = MakeButton({1, 1});
    GameButton* lone = MakeButton({5, 5});
    MakeListenedManager();

    manager->ClickOnButton(*a);
    // From a: up finds c; c's up finds nothing, its right finds d; d's down finds b.
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0], (std::vector<GameButton*>{a, c, d, b}));

    // Lets the first chain's bounce run out; a press during it would be ignored and presses would
    // stay at one.
    StepSeconds(0.25f);
    lone->canClick = false;
    EXPECT_TRUE(lone->Click()) << "canClick is not consulted";
    ASSERT_EQ(presses.size(), 2u);
    EXPECT_EQ(presses[1], (std::vector<GameButton*>{lone}));
}

TEST_F(ButtonsManagerTest, PressesDuringAChainsBounceAreIgnoredButPressesOfAllButtonsMayOverlap)
{
    GameButton* a = MakeButton({0, 0});
    GameButton* b = MakeButton({1, 0});
    MakeListenedManager();
    // A press drops the body to a local height of -0.2 at once, and it is back at 0 when the
    // bounce ends.
    auto height = [](GameButton* x) { return x->body->transform().localPosition().y; };

    manager->ClickOnButton(*a);
    EXPECT_NEAR(height(a), -0.2f, 1e-5f);
    EXPECT_NEAR(height(b), -0.2f, 1e-5f);
    StepSeconds(0.15f);
    EXPECT_TRUE(manager->IsClicking());
    // Both kinds of press are turned away while the chain bounces, so the count stays at one.
    manager->ClickOnButton(*b);
    manager->ClickAllButtons();
    EXPECT_EQ(presses.size(), 1u);

    StepSeconds(0.1f);
    EXPECT_FALSE(manager->IsClicking());
    EXPECT_FLOAT_EQ(height(a), 0);
    // Presses of all buttons do not set IsClicking(), so the second one, a frame later, is
    // accepted as well: 1 + 2 = 3 announcements.
    manager->ClickAllButtons();
    StepFrames(1);
    manager->ClickAllButtons();
    EXPECT_FALSE(manager->IsClicking());
    ASSERT_EQ(presses.size(), 3u);
    EXPECT_EQ(presses[2], (std::vector<GameButton*>{a, b}));
    EXPECT_NEAR(height(a), -0.2f, 1e-5f) << "the second press bounces again from the bottom";

    // A press of all buttons ending in the middle of a chain does not cut the chain short.
    StepSeconds(0.1f);
    // The last press of all buttons is 0.1 s old here and ends during this chain. At the check it
    // is 0.25 s old, the chain only 0.15 s, so the chain must still count as running.
    manager->ClickOnButton(*a);
    StepSeconds(0.15f);
    EXPECT_TRUE(manager->IsClicking());
}

TEST_F(ButtonsManagerTest, TheFirstPressStartsTheGameOnce)
{
    Engine::GameObject* gameObject = Create("Game Manager");
    auto* game = gameObject->AddComponent<Loomwork::Core::GameManager>();
    ASSERT_EQ(game->CurrentState(), Loomwork::Core::GameState::PreGame);
    MakeListenedManager();

    manager->ClickAllButtons();
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_TRUE(presses[0].empty()) << "a press with no buttons is still announced";
    EXPECT_EQ(game->CurrentState(), Loomwork::Core::GameState::InGame);
    // Cleared so that a "Can't Start" warning could only come from the second press.
    log().Clear();
    manager->ClickAllButtons();
    EXPECT_FALSE(log().Contains(LogLevel::Warning, "Can't Start")) << "StartGame is called once";
}

TEST_F(ButtonsManagerTest, PressesWithoutAGameManagerStillBounceAndAnnounce)
{
    GameButton* a = MakeButton({0, 0});
    MakeListenedManager();
    manager->ClickOnButton(*a);
    // Waits for the chain to end, since the press of all buttons below would otherwise be ignored.
    StepSeconds(0.25f);
    manager->ClickAllButtons();
    EXPECT_EQ(presses.size(), 2u);
}

TEST_F(ButtonsManagerTest, PurchasesComeIntoPlayAtTheirHolderAndAreAnnounced)
{
    Board* board = MakeBoard(Grid(3, 1), {{0, 3}});
    MakeListenedManager();
    // Set on the template, so every button bought from here on is copied with initial level 2.
    Template().GetComponent<GameButton>()->initLevel = 2;
    Settle();
    std::vector<GameButton*> moved;
    GameButton::OnAnyGameButtonChangedLocation.Add([&](GameButton* b) { moved.push_back(b); });

    GameButton* held = manager->PurchaseButtonIn(*board->SafeAreas()[0]);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Level(), 2);
    EXPECT_EQ(held->transform().position(), (Engine::Vec3{0, 3, 0}));
    EXPECT_EQ(held->CurrentSafeArea(), board->SafeAreas()[0]);
    EXPECT_FLOAT_EQ(held->elementsContainer->transform().localScale().x, 2.5f) << "fades in";

    // The button in the safe area is expected at exactly level 2, while those bought for tiles
    // vary between 1 and 2. 3 + 20 purchases make it very unlikely that one of the levels is
    // missing from the set.
    std::set<int> levels;
    for (BoardTile* tile : board->BoardTiles()) {
        GameButton* bought = manager->PurchaseButtonIn(*tile);
        ASSERT_NE(bought, nullptr);
        EXPECT_EQ(bought->transform().position(), tile->transform().position());
        EXPECT_EQ(bought->CurrentSafeArea(), nullptr);
        levels.insert(bought->Level());
    }
    for (int i = 0; i < 20; ++i) {
        // Buys for the same tile again and again: a purchase does not ask whether its holder is
        // taken, so that check is up to the caller.
        GameButton* extra = manager->PurchaseButtonIn(*board->BoardTiles()[0]);
        levels.insert(extra->Level());
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2}));
    // 1 in the safe area + 3 on the tiles + 20 extra = 24. Each is announced once as new and once
    // as moved, in the same order.
    EXPECT_EQ(added.size(), 24u);
    EXPECT_EQ(added, moved);
    EXPECT_EQ(All(), added);
}

TEST_F(ButtonsManagerTest, PowerSumsEveryButtonSafeAreasIncludedAndStopsAtTheIntMaximum)
{
    Board* board = MakeBoard({}, {{9, 9}});
    MakeListenedManager();
    EXPECT_EQ(manager->GetAllButtonsPower(), 0);
    GameButton* bought = manager->PurchaseButtonIn(*board->SafeAreas()[0]);
    bought->Setup(true, 3);
    GameButton* second = manager->PurchaseButtonIn(*board->SafeAreas()[0]);
    second->Setup(true, 1);
    // Level 3 gives 8 and level 1 gives 2, together 10. Both buttons sit in the safe area, and
    // GetAllPowerInBoard() counts them too.
    EXPECT_EQ(manager->GetAllButtonsPower(), 10);
    EXPECT_EQ(manager->GetAllPowerInBoard(), 10);

    // Together these exceed the range of int, and the sum has to stop at INT_MAX rather than wrap
    // round.
    for (int i = 0; i < 3; ++i) manager->PurchaseButtonIn(*board->SafeAreas()[0])->Setup(true, GameButton::MaxLevel);
    EXPECT_EQ(manager->GetAllButtonsPower(), INT_MAX);

    // Takes the button off the manager's list, so it no longer counts as in play.
    manager->OnButtonDie(*bought);
    EXPECT_FALSE(Listed(bought));
}

TEST_F(ButtonsManagerTest, TheManagerRefreshesEveryButtonsLines005SecondsAfterAMove)
{
    GameButton* a = MakeButton({0, 0});
    GameButton* b = MakeButton({3, 0});
    MakeListenedManager();
    // Lets the first refresh pass while the buttons are three units apart, so a's right line
    // starts at length 0.
    Settle();
    b->transform().SetPosition({1, 0, 0});
    b->TriggerChange();
    StepSeconds(0.03f);
    EXPECT_FLOAT_EQ(a->connectionLines[3]->transform().localScale().x, 0);
    // 0.33 s after the move, which covers the 0.05 s wait and the time the lines take to grow to
    // full length.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(a->connectionLines[3]->transform().localScale().x, 1) << "a's right line found b";
    EXPECT_FLOAT_EQ(b->connectionLines[1]->transform().localScale().x, 1) << "b's left line found a";
}

} // namespace
} // namespace Korvend::World::Testing
