/*
 * Checks how a Wallet loads, changes, announces and stores its two amounts: the saved one, kept
 * under a key made from walletID, and the per-game one, which stays in memory. The tests set the
 * ID and any stored value first and then call Setup, which reads the store. A Journal is attached
 * after that, so its lines come from the calls under test. Add, TryRemove and the resets change
 * memory and raise events; the store is written when Save finds a change or is forced.
 */
#include "modules/wallet/wallet.h"

#include "engine/core/log.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Modules::WalletSystem {
namespace {

using Shared::ModifyOperation;

// Every announcement of a wallet, in the order it was raised.
struct Journal {
    std::vector<std::string> lines;
    // The handlers capture this, so a Journal must stay where it was built and outlive the last
    // change made to the wallet. The tests declare it after the wallet and change nothing once it
    // is gone.
    explicit Journal(Wallet& wallet)
    {
        wallet.OnCurrentAmountChanged.Add([this](int v) { lines.push_back("amount " + std::to_string(v)); });
        wallet.OnWalletModified.Add([this](const WalletModifyData& d) { lines.push_back("modified " + Text(d)); });
        wallet.OnCurrentGameAmountChanged.Add([this](int v) { lines.push_back("game " + std::to_string(v)); });
        wallet.OnCurrentGameAmountModified.Add(
            [this](const WalletModifyData& d) { lines.push_back("gameModified " + Text(d)); });
    }
    // Gives the amount after the change, the amount asked for and the operation: adding 5 to 3
    // reads "8 5 Add".
    static std::string Text(const WalletModifyData& d)
    {
        return std::to_string(d.CurrentAmount) + " " + std::to_string(d.ModifiedAmount) + " " +
               Shared::ToString(d.Operation);
    }
};

class WalletTest : public Testing::FrameworkTest {
protected:
    // A wallet set up on the test's store; `amount`, when given, is stored first.
    std::shared_ptr<Wallet> SetUpWallet(std::string id = "Money", int amount = -1)
    {
        auto wallet = std::make_shared<Wallet>();
        wallet->walletID = std::move(id);
        // Stored before Setup, which reads it, and after walletID is set, since StoreKey is built
        // from the ID. Zero can be stored this way, but a negative amount means that nothing is
        // stored.
        if (amount >= 0) Save().SetInt(wallet->StoreKey(), amount);
        wallet->Setup(Save());
        return wallet;
    }
};

TEST_F(WalletTest, AFreshStoreStartsAtTheStartAmountAndWritesOnlyWhenChangedOrForced)
{
    auto wallet = SetUpWallet();
    EXPECT_EQ(wallet->CurrentAmount(), 10);
    EXPECT_EQ(wallet->CurrentGameAmount(), 0);
    EXPECT_EQ(wallet->StoreKey(), "CurrentWalletValueMoney");

    // Setup does not count as a change, so an unforced save right after it writes nothing.
    wallet->Save(false);
    wallet->ResetCurrentGameAmount(); // the per-game amount is never stored
    wallet->Save(false);
    EXPECT_FALSE(Save().HasKey("CurrentWalletValueMoney"));

    // Forcing writes the 10 although it never changed; the fallback of -1 below tells a stored
    // value from an absent key.
    wallet->Save(true);
    EXPECT_EQ(Save().GetInt("CurrentWalletValueMoney", -1), 10);
}

TEST_F(WalletTest, ASavedAmountIsLoadedAndWrittenOncePerChange)
{
    auto wallet = SetUpWallet("Diamond", 42);
    EXPECT_EQ(wallet->CurrentAmount(), 42);
    // Taking 42 from the store is not a change, or each session would write the amount back
    // unasked.
    EXPECT_FALSE(wallet->HasChanged());

    wallet->Add(3);
    wallet->Save(false);
    EXPECT_EQ(Save().GetInt("CurrentWalletValueDiamond", -1), 45);

    // Nothing changed since: a second save must not write the amount over this.
    Save().SetInt("CurrentWalletValueDiamond", 7);
    wallet->Save(false);
    EXPECT_EQ(Save().GetInt("CurrentWalletValueDiamond", -1), 7);
}

TEST_F(WalletTest, AddAnnouncesBothAmountsInOrder)
{
    auto wallet = SetUpWallet("Money", 3);
    Journal journal(*wallet);
    // The saved amount goes from 3 to 8 and the per-game amount from 0 to 5. The saved pair of
    // events comes before the per-game pair, and within each pair the plain amount comes before
    // the details.
    wallet->Add(5);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"amount 8", "modified 8 5 Add", "game 5", "gameModified 5 5 Add"}));
    EXPECT_TRUE(wallet->HasChanged());
}

// One row of the table below: a wallet's state, one call on it and what must follow.
struct OperationCase {
    // Becomes part of the test's name, so it must be unique among the rows and made of characters
    // gtest accepts there.
    const char* name;
    // The rows do not set the limit itself; the wallet's default applies, which the expected lines
    // show to be 10.
    bool hasMax;
    int start;   // stored saved amount
    bool remove; // TryRemove instead of Add
    int amount;
    // Passed to TryRemove and ignored in rows that add.
    bool force;
    // Also the value expected of HasChanged: a refused removal leaves nothing to save.
    bool accepted;
    // The whole expected sequence in order; empty means that nothing may be announced.
    std::vector<std::string> journal;
};

class WalletOperationTest : public WalletTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(WalletOperationTest, FloorsLimitsAndReportsTheAskedAmount)
{
    const OperationCase& c = GetParam();
    // Built by hand because SetUpWallet calls Setup before a test could set hasMax.
    auto wallet = std::make_shared<Wallet>();
    wallet->walletID = "Money";
    wallet->hasMax = c.hasMax;
    Save().SetInt(wallet->StoreKey(), c.start);
    wallet->Setup(Save());
    Journal journal(*wallet);

    // Add reports no verdict, so rows that add keep this true.
    bool accepted = true;
    if (c.remove) accepted = wallet->TryRemove(c.amount, c.force);
    else wallet->Add(c.amount);
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(journal.lines, c.journal);
    // HasChanged follows acceptance, not a difference in value: the row that adds 5 at the limit
    // ends on the same 10 and still counts as changed.
    EXPECT_EQ(wallet->HasChanged(), c.accepted);
}

// The announced change is the amount asked for, not the amount that fitted: 8 + 5 stops at 10 but
// reports 5. The limit does not hold back the per-game amount, which goes from 0 to 5 in that row.
// In rows that would take the per-game amount below 0 it stays at 0, so there is no "game" line,
// yet "gameModified" is still raised. In the last row 10 + INT_MAX is held at INT_MAX instead of
// overflowing.
INSTANTIATE_TEST_SUITE_P(
    Operations, WalletOperationTest,
    ::testing::Values(OperationCase{"NegativeAddFloorsAtZero",
                                    false,
                                    3,
                                    false,
                                    -5,
                                    false,
                                    true,
                                    {"amount 0", "modified 0 -5 Add", "gameModified 0 -5 Add"}},
                      OperationCase{"AddStopsAtMax",
                                    true,
                                    8,
                                    false,
                                    5,
                                    false,
                                    true,
                                    {"amount 10", "modified 10 5 Add", "game 5", "gameModified 5 5 Add"}},
                      // The request (15) differs from the amount held, so the same 10 is announced again.
                      OperationCase{"AddAtMaxAnnouncesMaxAgain",
                                    true,
                                    10,
                                    false,
                                    5,
                                    false,
                                    true,
                                    {"amount 10", "modified 10 5 Add", "game 5", "gameModified 5 5 Add"}},
                      OperationCase{"ShortRemoveIsRefusedSilently", false, 20, true, 30, false, false, {}},
                      OperationCase{"ForcedRemoveFloorsAtZero",
                                    false,
                                    20,
                                    true,
                                    30,
                                    true,
                                    true,
                                    {"amount 0", "modified 0 30 Remove", "gameModified 0 30 Remove"}},
                      OperationCase{"RemoveOfAllIsAccepted",
                                    false,
                                    20,
                                    true,
                                    20,
                                    false,
                                    true,
                                    {"amount 0", "modified 0 20 Remove", "gameModified 0 20 Remove"}},
                      // A reward added to a full wallet stays at the top instead of wrapping round.
                      OperationCase{
                          "HugeAddSaturates",
                          false,
                          10,
                          false,
                          INT_MAX,
                          false,
                          true,
                          {"amount " + std::to_string(INT_MAX),
                           "modified " + std::to_string(INT_MAX) + " " + std::to_string(INT_MAX) + " Add",
                           "game " + std::to_string(INT_MAX),
                           "gameModified " + std::to_string(INT_MAX) + " " + std::to_string(INT_MAX) + " Add"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(WalletTest, ThePerGameAmountIsFlooredApartFromTheSavedAmount)
{
    auto wallet = SetUpWallet("Money", 20);
    // The comparison is inclusive: holding exactly the price is enough.
    EXPECT_TRUE(wallet->Has(20));
    EXPECT_FALSE(wallet->Has(21));
    EXPECT_TRUE(wallet->TryRemove(5, false)); // a purchase before anything was earned this game
    EXPECT_EQ(wallet->CurrentAmount(), 15);
    EXPECT_EQ(wallet->CurrentGameAmount(), 0);
    // The purchase left the per-game amount at 0 rather than -5, so these 4 show in full; without
    // the floor the result would be -1.
    wallet->Add(4);
    EXPECT_EQ(wallet->CurrentAmount(), 19);
    EXPECT_EQ(wallet->CurrentGameAmount(), 4);
}

TEST_F(WalletTest, ResetsAnnounceEvenWhenNothingMoves)
{
    auto wallet = SetUpWallet("Money", 10);
    Journal journal(*wallet);
    // The per-game amount is already 0, so the plain "game" event is left out while the details
    // are raised all the same.
    wallet->ResetCurrentGameAmount();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"gameModified 0 0 Reset"}));
    // The per-game amount is not stored, so resetting it gives Save nothing to write.
    EXPECT_FALSE(wallet->HasChanged());

    wallet->Add(6);
    // Drops the lines of the Add, leaving those of the reset.
    journal.lines.clear();
    // Goes from 16 back to the start amount of 10 and takes the per-game amount from 6 to 0 as
    // well. Resets report a modified amount of 0, not the difference.
    wallet->ResetWallet();
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"amount 10", "modified 10 0 Reset", "game 0", "gameModified 0 0 Reset"}));
    EXPECT_TRUE(wallet->HasChanged());
}

TEST_F(WalletTest, AStoredAmountAboveTheLimitIsLimitedInMemoryOnly)
{
    auto wallet = std::make_shared<Wallet>();
    wallet->walletID = "Money";
    wallet->hasMax = true;
    Save().SetInt(wallet->StoreKey(), 50);
    wallet->Setup(Save());
    EXPECT_EQ(wallet->CurrentAmount(), 10);
    // Limiting 50 to 10 on load is not a change, so this save must leave the 50 in the store.
    // Writing the 10 back would lose the rest for good.
    wallet->Save(false);
    EXPECT_EQ(Save().GetInt("CurrentWalletValueMoney", -1), 50);
}

TEST_F(WalletTest, ADamagedSavedAmountLoadsSafelyWithAWarningNamingTheKey)
{
    Save().SetFloat("CurrentWalletValueMoney", 3.5f);
    // No amount is passed, because SetUpWallet would store it over the float.
    auto money = SetUpWallet("Money");
    EXPECT_EQ(money->CurrentAmount(), 10);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "Wallet 'Money': the save store holds \"CurrentWalletValueMoney\" as a float, not a "
                               "32-bit int; 10 is used until a new value is saved"));
    EXPECT_EQ(Save().GetFloat("CurrentWalletValueMoney", 0), 3.5f); // left for the player to recover

    auto gems = SetUpWallet("Gems", 0);
    // SetUpWallet takes a negative amount to mean none, so the -40 is stored here and loaded by a
    // second Setup.
    Save().SetInt("CurrentWalletValueGems", -40);
    gems->Setup(Save());
    // A number below 0 is raised to 0, whereas a value of the wrong type above fell back to the
    // start amount of 10.
    EXPECT_EQ(gems->CurrentAmount(), 0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "Wallet 'Gems': the save store holds -40 under \"CurrentWalletValueGems\", below 0; "
                               "0 is used until a new amount is saved"));
}

} // namespace
} // namespace Loomwork::Modules::WalletSystem
