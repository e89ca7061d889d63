/*
 * Exercises the purchase button against a real wallet and board: what a click charges, where the
 * bought button lands, and how label and body colour react. A shared fixture builds the widget and
 * sets the balance, and the tests then read results back through the wallet, the label, the body's
 * height and the manager's button list. Listing holders selects holder mode, and listing none
 * selects board mode. The expected numbers rest on a starting price of 8 that rises by 4 with a
 * purchase.
 */
#include "world/purchase_button.h"

#include "modules/wallet/wallet.h"
#include "modules/wallet/wallets_manager.h"
#include "world_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

namespace Korvend::World::Testing {
namespace {

using Loomwork::Modules::WalletSystem::Wallet;
using Loomwork::Modules::WalletSystem::WalletsManager;

constexpr Engine::Color White{1, 1, 1, 1};
constexpr Engine::Color Grey{0.5f, 0.5f, 0.5f, 1};
constexpr Engine::Color Main{0.2f, 0.6f, 1, 1};
constexpr Engine::Color Inactive{0.3f, 0.3f, 0.3f, 1};
// Differs from White and Grey, so a label still in this colour proves that holder mode left it
// alone.
constexpr Engine::Color Authored{1, 0.8f, 0, 1};

class PurchaseButtonTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        wallet = std::make_shared<Wallet>();
        wallet->walletID = "Money";
        manager = MakeManager();
    }

    // Moves the balance by the difference, so lowering it passes a negative amount to Add: from
    // 100 to 7 adds -93. Going through Add lets tests that watch the label rely on the wallet's
    // change event.
    void SetMoney(int amount) { wallet->Add(amount - wallet->CurrentAmount()); }

    // Built inactive and then shown, as a scene load would.
    PurchaseButtonButton* MakePurchase(Board* onBoard, std::vector<SafeArea*> holders = {})
    {
        Engine::GameObject* root = Create("Purchase Button");
        // Deactivated before the component is added, so the fields below are already filled in
        // when the widget is first enabled.
        root->SetActive(false);
        auto* purchase = root->AddComponent<PurchaseButtonButton>();
        body = Create("Body", root);
        purchase->body = body;
        purchase->buttonSprite = body->AddComponent<Engine::SpriteRenderer>();
        label = Create("Cost", body)->AddComponent<Engine::WorldText>();
        label->color = Authored;
        purchase->costText = label;
        purchase->moneyWallet = wallet;
        purchase->board = onBoard;
        // An empty list means board mode. Tests of holder mode pass a null board, so this flag
        // must be off for them.
        purchase->useBoard = holders.empty();
        for (SafeArea* area : holders) purchase->safeAreas.emplace_back(area);
        purchase->mainColor = Main;
        purchase->buttonInActiveColor = Inactive;
        root->SetActive(true);
        return purchase;
    }

    Engine::Color BodyColor(PurchaseButtonButton& p) const { return p.buttonSprite->color; }
    float BodyHeight() const { return body->transform().localPosition().y; }

    std::shared_ptr<Wallet> wallet;
    ButtonsManager* manager = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::WorldText* label = nullptr;
};

TEST_F(PurchaseButtonTest, EachPurchaseChargesTheShownPriceAndRaisesItByTheStep)
{
    Board* board = MakeBoard(Grid(4, 1));
    SetMoney(100);
    PurchaseButtonButton* purchase = MakePurchase(board);
    EXPECT_EQ(label->text, "$8");

    // Bought in one frame, before any board refresh: each still gets its own cell.
    const std::pair<int, const char*> expected[] = {{92, "$12"}, {80, "$16"}, {64, "$20"}};
    for (auto [money, next] : expected) {
        ASSERT_TRUE(purchase->Click());
        EXPECT_EQ(wallet->CurrentAmount(), money);
        EXPECT_EQ(label->text, next);
    }
    EXPECT_EQ(purchase->GetCost(), 20);

    // Equal positions collapse in the set, so two purchases stacked on one cell would leave fewer
    // than three entries.
    std::set<std::pair<float, float>> cells;
    for (auto& bought : manager->AllGameButtons()) {
        Engine::Vec3 p = bought->transform().position();
        cells.insert({p.x, p.y});
        EXPECT_TRUE(bought->Level() == 1 || bought->Level() == 2);
    }
    EXPECT_EQ(cells.size(), 3u);
    // The remaining 64 still covers the price of 20 and the board has a cell left, so the label is
    // not greyed.
    EXPECT_EQ(label->color, White);
}

TEST_F(PurchaseButtonTest, BoardModeLabelAndColoursFollowMoneyAndFreeCells)
{
    struct Case {
        const char* name;
        int money;
        bool boardFull;
        const char* text;
        Engine::Color textColor, bodyColor;
    };
    // The price is 8, so 8 and 7 sit on either side of the limit. The last row fixes the
    // precedence: when money is short the label keeps the price, even on a full board.
    const Case cases[] = {
        {"affordable with a free cell", 8, false, "$8", White, Main},
        {"affordable on a full board", 50, true, "NO SLOTS", Grey, Inactive},
        {"short of money", 7, false, "$8", Grey, Inactive},
        {"short of money on a full board", 7, true, "$8", Grey, Inactive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board* board = MakeBoard({{0, 0}});
        if (c.boardFull) {
            GameButton* occupant = MakeButton({0, 0});
            // The event tells the board that its cell is taken, and Settle lets the refresh happen
            // before the purchase button is built and reads the board.
            GameButton::OnAnyGameButtonChangedLocation.Invoke(occupant);
            Settle();
        }
        SetMoney(c.money);
        PurchaseButtonButton* purchase = MakePurchase(board);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.textColor);
        EXPECT_EQ(BodyColor(*purchase), c.bodyColor);
        // The next case builds its board on the same cell, so the board, widget and buttons of
        // this one are removed and a frame is stepped first.
        runtime().Destroy(&board->gameObject());
        runtime().Destroy(&purchase->gameObject());
        for (auto& b : manager->AllGameButtons())
            if (b) runtime().Destroy(&b->gameObject());
        StepFrames(1);
    }
}

TEST_F(PurchaseButtonTest, RefusedPurchasesNeitherChargeNorBounce)
{
    struct Case {
        const char* name;
        int money;
        bool boardFull, canClick;
    };
    // One reason to refuse per row: the other two conditions would allow the purchase, so a
    // refusal can be pinned on the condition named.
    const Case cases[] = {
        {"short of money", 7, false, true},
        {"board full", 50, true, true},
        {"not clickable", 50, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board* board = MakeBoard({{0, 0}});
        GameButton* occupant = nullptr;
        if (c.boardFull) {
            occupant = MakeButton({0, 0});
            GameButton::OnAnyGameButtonChangedLocation.Invoke(occupant);
            Settle();
        }
        SetMoney(c.money);
        PurchaseButtonButton* purchase = MakePurchase(board);
        purchase->canClick = c.canClick;
        // Compared straight after the click with no frame in between. A successful purchase lowers
        // the body at once, as the next test shows, so a bounce would be visible here.
        const float rest = BodyHeight();
        const std::size_t buttons = manager->AllGameButtons().size();

        EXPECT_FALSE(purchase->Click());
        EXPECT_EQ(wallet->CurrentAmount(), c.money);
        EXPECT_EQ(manager->AllGameButtons().size(), buttons);
        EXPECT_EQ(BodyHeight(), rest);
        EXPECT_EQ(purchase->GetCost(), 8);

        runtime().Destroy(&board->gameObject());
        runtime().Destroy(&purchase->gameObject());
        if (occupant) runtime().Destroy(&occupant->gameObject());
        StepFrames(1);
    }
}

TEST_F(PurchaseButtonTest, MoneyExactlyThePriceBuysAndBounces)
{
    Board* board = MakeBoard({{0, 0}, {1, 0}});
    SetMoney(8);
    PurchaseButtonButton* purchase = MakePurchase(board);
    const float rest = BodyHeight();
    EXPECT_TRUE(purchase->Click());
    EXPECT_EQ(wallet->CurrentAmount(), 0);
    EXPECT_LT(BodyHeight(), rest);
    EXPECT_EQ(label->text, "$12");
    // The balance is now 0 against a price of 12, so the label greys even though a cell is still
    // free.
    EXPECT_EQ(label->color, Grey);
    Settle();
    EXPECT_FLOAT_EQ(BodyHeight(), rest);
}

TEST_F(PurchaseButtonTest, HolderModeFillsTheFirstEmptyListedHolderAndKeepsItsLooks)
{
    // No cells at all, just three side holders, so a purchase that succeeds must have used the
    // holder list.
    Board* board = MakeBoard({}, {{5, 0}, {6, 0}, {7, 0}});
    std::vector<SafeArea*> areas = board->SafeAreas();
    // Listed out of board order: the list decides.
    GameButton* resident = MakeButton({7, 0});
    areas[2]->SetCurrentGameButton(resident);
    SetMoney(5);
    // The first entry is occupied by the resident, so purchases should go to areas[0] and then
    // areas[1].
    PurchaseButtonButton* purchase = MakePurchase(nullptr, {areas[2], areas[0], areas[1]});

    // Holder mode never greys out, even when it cannot be paid for.
    EXPECT_EQ(label->text, "$8");
    EXPECT_EQ(label->color, Authored);
    EXPECT_EQ(BodyColor(*purchase), Main);
    EXPECT_FALSE(purchase->Click());

    SetMoney(20);
    ASSERT_TRUE(purchase->Click());
    EXPECT_EQ(wallet->CurrentAmount(), 12);
    GameButton* bought = areas[0]->CurrentGameButton();
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(bought->CurrentSafeArea(), areas[0]);
    // Holder mode hands out the template's own starting level, whereas the board test accepts
    // level 1 or 2.
    EXPECT_EQ(bought->Level(), Template().GetComponent<GameButton>()->initLevel);

    ASSERT_TRUE(purchase->Click()) << "the next purchase in the same frame takes the next holder";
    EXPECT_NE(areas[1]->CurrentGameButton(), nullptr);
    EXPECT_EQ(wallet->CurrentAmount(), 0);

    SetMoney(100);
    EXPECT_FALSE(purchase->Click()) << "every listed holder is taken";
    EXPECT_EQ(wallet->CurrentAmount(), 100);
    // Two purchases raised the price from 8 to 16. The full holders neither replace it with NO
    // SLOTS nor change the colour.
    EXPECT_EQ(label->text, "$16");
    EXPECT_EQ(label->color, Authored);
}

TEST_F(PurchaseButtonTest, FollowsWalletAndBoardAgainAfterBeingReEnabled)
{
    Board* board = MakeBoard({{0, 0}});
    SetMoney(0);
    PurchaseButtonButton* purchase = MakePurchase(board);
    EXPECT_EQ(label->color, Grey);
    SetMoney(8);
    EXPECT_EQ(label->color, White);

    purchase->gameObject().SetActive(false);
    // Changed while the widget is hidden, so the grey label expected next has to come from reading
    // the balance again on enabling.
    SetMoney(0);
    purchase->gameObject().SetActive(true);
    EXPECT_EQ(label->color, Grey) << "catches up when shown again";
    SetMoney(10);
    EXPECT_EQ(label->color, White) << "follows the wallet after re-enabling";

    GameButton* occupant = MakeButton({0, 0});
    GameButton::OnAnyGameButtonChangedLocation.Invoke(occupant);
    Settle();
    EXPECT_EQ(label->text, "NO SLOTS") << "follows the board's refresh";

    purchase->gameObject().SetActive(false);
    // Disabling must drop both subscriptions. One left behind would still be called while hidden,
    // and would be doubled by the next enable.
    EXPECT_EQ(wallet->OnCurrentAmountChanged.Count(), 0u);
    EXPECT_EQ(board->OnBoardRefreshed.Count(), 0u);
}

TEST_F(PurchaseButtonTest, AnUnsetWalletFallsBackToTheMoneyWallet)
{
    auto* wallets = Create("Wallets")->AddComponent<WalletsManager>();
    wallets->money = wallet;
    WalletsManager::Instance = wallets;
    Board* board = MakeBoard({{0, 0}});
    SetMoney(30);
    Engine::GameObject* root = Create("Purchase Button");
    root->SetActive(false);
    // Built by hand instead of through MakePurchase, which would assign the wallet. Just the board
    // is set here, so the click also has to work without the test supplying a body, sprite or
    // label.
    auto* purchase = root->AddComponent<PurchaseButtonButton>();
    purchase->board = board;
    root->SetActive(true);
    EXPECT_TRUE(purchase->Click());
    // 30 - 8 = 22, taken from the wallet that the manager holds as its money.
    EXPECT_EQ(wallet->CurrentAmount(), 22);
}

} // namespace
} // namespace Korvend::World::Testing
