/*
 * Checks that a WalletsManager sets up, finds, saves, resets and reports its wallets, with the
 * money wallet held in a field of its own beside the list. Tests make bare wallets and assign them
 * in a callback, after which SetUpManager calls Setup, so the manager sees finished fields. The
 * last test lets a root object do that work instead, and has losing focus trigger the save.
 */
#include "modules/wallet/wallets_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Loomwork::Modules::WalletSystem {
namespace {

class WalletsManagerTest : public Testing::FrameworkTest {
protected:
    // The wallet is not set up here: loading its amount is the manager's task, which the tests
    // check through startAmount.
    static std::shared_ptr<Wallet> MakeWallet(std::string id, int startAmount = 10)
    {
        auto wallet = std::make_shared<Wallet>();
        wallet->walletID = std::move(id);
        wallet->startAmount = startAmount;
        return wallet;
    }

    template <class F>
    WalletsManager* SetUpManager(F&& author)
    {
        auto* manager = Create("Wallets")->AddComponent<WalletsManager>();
        // Runs before Setup, which reads money and wallets; a wallet assigned afterwards would
        // miss it.
        author(*manager);
        manager->Setup(InactiveRoot());
        return manager;
    }
};

TEST_F(WalletsManagerTest, LookupsAreExactTheFirstListedWinsAndMoneyIsAlwaysFound)
{
    auto first = MakeWallet("Diamond", 1);
    // Shares its ID with the first but starts at 2, so the test can tell which one was found and
    // whether this one was loaded.
    auto second = MakeWallet("Diamond", 2);
    auto money = MakeWallet("Money");
    WalletsManager* manager = SetUpManager([&](WalletsManager& m) {
        m.money = money;
        m.wallets = {first, second};
    });
    EXPECT_EQ(WalletsManager::Instance, manager);
    EXPECT_EQ(manager->Money(), money);
    // Money is not in the list, so it is not counted here, yet TryGetWallet below still finds it
    // by its ID.
    EXPECT_EQ(manager->GetAllWallets().size(), 2u);

    std::shared_ptr<Wallet> found;
    ASSERT_TRUE(manager->TryGetWallet("Diamond", found));
    EXPECT_EQ(found, first);
    ASSERT_TRUE(manager->TryGetWallet("Money", found));
    EXPECT_EQ(found, money);
    // Cleared so that the check below shows that neither failed lookup put a wallet into it.
    found.reset();
    // The case of the letters counts.
    EXPECT_FALSE(manager->TryGetWallet("money", found));
    EXPECT_FALSE(manager->TryGetWallet("Gold", found));
    EXPECT_EQ(found, nullptr);
    // Both listed wallets were loaded, not only the one found.
    EXPECT_EQ(second->CurrentAmount(), 2);
}

// The money wallet holds what the player earns; when it is not listed in `wallets` it must still
// be saved and reset with the others.
TEST_F(WalletsManagerTest, MoneyTakesPartInSavesAndResetsWhetherOrNotItIsListed)
{
    for (bool listed : {false, true}) {
        SCOPED_TRACE(listed ? "listed" : "not listed");
        // Without this the second pass would load the 25 saved by the first and end at 50.
        Save().DeleteAll();
        auto money = MakeWallet("Money", 0);
        auto diamond = MakeWallet("Diamond", 0);
        WalletsManager* manager = SetUpManager([&](WalletsManager& m) {
            m.money = money;
            m.wallets = listed ? std::vector{diamond, money} : std::vector{diamond};
        });
        int gameResets = 0;
        money->OnCurrentGameAmountModified.Add([&](const WalletModifyData& d) {
            // Add raises this event as well, so other operations are filtered out.
            if (d.Operation == Shared::ModifyOperation::Reset) ++gameResets;
        });

        money->Add(25);
        manager->Save();
        EXPECT_EQ(Save().GetInt("CurrentWalletValueMoney", -1), 25);
        EXPECT_FALSE(Save().HasKey("CurrentWalletValueDiamond")); // unchanged: not written

        manager->ResetCurrentGameAmount();
        EXPECT_EQ(money->CurrentGameAmount(), 0);
        // Exactly one, also when money is both in its field and in the list: it must not be
        // handled twice.
        EXPECT_EQ(gameResets, 1);
        manager->ResetAllWallets();
        EXPECT_EQ(money->CurrentAmount(), 0);
        // ResetAllWallets resets the per-game amount too, which makes the second.
        EXPECT_EQ(gameResets, 2);
    }
}

TEST_F(WalletsManagerTest, MissingWalletsAreReportedAndLeftOut)
{
    auto diamond = MakeWallet("Diamond");
    WalletsManager* manager = SetUpManager([&](WalletsManager& m) { m.wallets = {nullptr, diamond, nullptr}; });
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error,
                               "WalletsManager 'Wallets': 2 entries of wallets name no wallet; they are left out"));
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, "WalletsManager 'Wallets': no money wallet is set; Money is empty"));
    EXPECT_EQ(manager->GetAllWallets().size(), 1u);
    // These calls must cope with a missing money wallet and must not meet the null entries again.
    manager->Save();
    manager->ResetAllWallets();
    manager->ResetCurrentGameAmount();
    EXPECT_EQ(diamond->CurrentAmount(), 10);
}

TEST_F(WalletsManagerTest, TheReportListsEveryWalletAndGoesWithTheManager)
{
    auto money = MakeWallet("Money", 3);
    WalletsManager* manager = SetUpManager([&](WalletsManager& m) {
        m.money = money;
        m.wallets = {MakeWallet("Diamond", 5)};
    });
    money->Add(4);

    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    // The report is keyed by wallet ID. Money started at 3 and gained 4, so its amount is 7 and
    // its tally 4, while Diamond is untouched.
    EXPECT_EQ(report["wallets"],
              (nlohmann::json{{"Money", {{"amount", 7}, {"game", 4}}}, {"Diamond", {{"amount", 5}, {"game", 0}}}}));

    runtime().Destroy(&manager->gameObject());
    StepFrames(1);
    EXPECT_EQ(WalletsManager::Instance, nullptr);
    nlohmann::json after;
    // Filled into a fresh object, since the earlier one still holds the "wallets" entry.
    runtime().Service<Engine::ReportSections>().Fill(after);
    EXPECT_FALSE(after.contains("wallets"));
}

TEST_F(WalletsManagerTest, TheRootManagerSetsTheWalletsUpAndSavesThemWhenFocusIsLost)
{
    Save().SetInt("CurrentWalletValueMoney", 12);
    auto money = MakeWallet("Money");
    // The child is authored inside the callback so that its money field is set before the root
    // sets the manager up.
    CreateRoot([&](Engine::GameObject& root) {
        Engine::GameObject* child = Create("Wallets", &root);
        child->AddComponent<WalletsManager>()->money = money;
    });
    ASSERT_NE(WalletsManager::Instance, nullptr);
    EXPECT_EQ(money->CurrentAmount(), 12);

    money->Add(30);
    // No test code calls Save here; losing focus alone must store 12 + 30.
    runtime().NotifyFocus(false);
    EXPECT_EQ(Save().GetInt("CurrentWalletValueMoney", -1), 42);
}

} // namespace
} // namespace Loomwork::Modules::WalletSystem
