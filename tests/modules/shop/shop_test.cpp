// The shop's store, its choices and purchases, and how it mends a selection that no longer fits
// its list.

#include "shop_fixture.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

#include <gtest/gtest.h>

namespace Loomwork::Modules::ShopSystem {
namespace {

using Engine::LogLevel;

class ShopSystemTest : public Testing::ShopTest {
protected:
    // Every announcement of the shop's selection, in order.
    std::vector<std::shared_ptr<Item>> announced;

    void Listen()
    {
        shop->OnSelectedItemChanged.Add([this](const std::shared_ptr<Item>& item) { announced.push_back(item); });
    }
    void SeedDiamonds(int amount) { Save().SetInt("CurrentWalletValueDiamond", amount); }
};

TEST_F(ShopSystemTest, AFreshStoreSelectsTheFirstItemWithOnlyTheFreeOnesOpen)
{
    Listen();
    SetUpManagers();
    EXPECT_EQ(ShopManager::Instance, shops);
    EXPECT_EQ(shop->SelectedItemIndex(), 0);
    EXPECT_EQ(shop->SelectedItem(), classic);
    EXPECT_FALSE(classic->IsOpen());
    EXPECT_TRUE(bubble->IsOpen());
    EXPECT_FALSE(block->IsOpen());
    // A listener already there hears the loaded selection once.
    EXPECT_EQ(announced, std::vector{classic});
    // Setting up writes nothing.
    EXPECT_FALSE(Save().HasKey("SelectedItemSkins"));
    for (const char* key : {"ItemOpenSkinClassic", "ItemOpenSkinBubble", "ItemOpenSkinBlock"})
        EXPECT_FALSE(Save().HasKey(key));

    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["shop"]["Skins"]["selected"], "SkinClassic");
    EXPECT_EQ(report["shop"]["Skins"]["open"], nlohmann::json::array({"SkinBubble"}));
}

TEST_F(ShopSystemTest, TooFewDiamondsSayNoMoneyForOneSecondAndChangeNothing)
{
    SeedDiamonds(15);
    SetUpManagers();
    // A notice already on screen is replaced: the shop's notice is forced.
    notifications->Notify("Earlier", 5, NotificationSystem::NotificationIconType::Warning, false);
    Listen();
    int walletChanges = 0;
    diamond->OnWalletModified.Add([&](const WalletSystem::WalletModifyData&) { ++walletChanges; });

    EXPECT_FALSE(shop->TrySelectItem(block));
    EXPECT_TRUE(log().Contains(LogLevel::Info, "No Money")); // without debug mode
    EXPECT_EQ(Notice(), "No Money");
    EXPECT_EQ(diamond->CurrentAmount(), 15);
    EXPECT_EQ(walletChanges, 0);
    EXPECT_FALSE(block->IsOpen());
    EXPECT_EQ(shop->SelectedItem(), classic);
    EXPECT_TRUE(announced.empty());
    EXPECT_FALSE(Save().HasKey("ItemOpenSkinBlock"));
    EXPECT_FALSE(Save().HasKey("SelectedItemSkins"));

    StepSeconds(0.95f);
    EXPECT_EQ(Notice(), "No Money");
    StepSeconds(0.1f);
    EXPECT_EQ(Notice(), "");
    EXPECT_FALSE(notifications->IsNotifying());
}

TEST_F(ShopSystemTest, EnoughDiamondsBuyOpenAndSelectTheItemWritingBothKeysAtOnce)
{
    SeedDiamonds(50);
    SetUpManagers();
    Listen();
    std::vector<int> storedIndexWhenAnnounced;
    shop->OnSelectedItemChanged.Add([&](const std::shared_ptr<Item>&) {
        storedIndexWhenAnnounced.push_back(Save().GetInt("SelectedItemSkins", -1));
    });

    EXPECT_TRUE(shop->TrySelectItem(block));
    EXPECT_EQ(diamond->CurrentAmount(), 30);
    EXPECT_TRUE(block->IsOpen());
    EXPECT_EQ(shop->SelectedItem(), block);
    EXPECT_EQ(shop->SelectedItemIndex(), 2);
    EXPECT_EQ(announced, std::vector{block});
    // Both keys are in the store before the call returns, not at the next save.
    EXPECT_EQ(Save().GetBool("ItemOpenSkinBlock", false), true);
    EXPECT_EQ(Save().GetInt("SelectedItemSkins", -1), 2);
    // The item is open (and written) when the change is announced; the index is written after it.
    EXPECT_EQ(storedIndexWhenAnnounced, std::vector{-1});
    EXPECT_EQ(Notice(), "");
    // The wallet keeps to its own rule: written at the framework's next save.
    EXPECT_EQ(Save().GetInt("CurrentWalletValueDiamond", -1), 50);
}

TEST_F(ShopSystemTest, AnOpenItemIsSelectedWithoutTouchingAnyWallet)
{
    SeedDiamonds(0);
    SetUpManagers();
    Listen();
    int walletChanges = 0;
    diamond->OnWalletModified.Add([&](const WalletSystem::WalletModifyData&) { ++walletChanges; });

    EXPECT_TRUE(shop->TrySelectItem(bubble));
    EXPECT_EQ(shop->SelectedItem(), bubble);
    EXPECT_EQ(announced, std::vector{bubble});
    EXPECT_EQ(Save().GetInt("SelectedItemSkins", -1), 1);
    EXPECT_EQ(walletChanges, 0);
    EXPECT_EQ(Notice(), "");
    // Free and never bought: the store holds nothing for it.
    EXPECT_FALSE(Save().HasKey("ItemOpenSkinBubble"));
}

// Each refusal returns false and leaves the selection, the items, the wallet, the store and the
// screen as they were; only a choice outside the shop is worth a warning.
TEST_F(ShopSystemTest, RefusedChoicesChangeNothing)
{
    auto gold = MakeItem("SkinGold", 5, false);
    gold->walletName = "Gold";
    auto stranger = MakeItem("SkinStranger", 0, true);
    shop->allItems.push_back(gold);
    struct Case {
        const char* name;
        std::shared_ptr<Item> item;
        bool warns;
    } cases[] = {
        {"the selected item again", classic, false},
        {"no wallet of its name", gold, false},
        {"an item of no list of this shop", stranger, true},
        {"no item", nullptr, true},
    };
    SeedDiamonds(100);
    SetUpManagers();
    Listen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log().Clear();
        EXPECT_FALSE(shop->TrySelectItem(c.item));
        EXPECT_EQ(shop->SelectedItem(), classic);
        EXPECT_TRUE(announced.empty());
        EXPECT_EQ(diamond->CurrentAmount(), 100);
        EXPECT_FALSE(gold->IsOpen());
        EXPECT_FALSE(Save().HasKey("SelectedItemSkins"));
        EXPECT_EQ(Notice(), "");
        EXPECT_EQ(log().Count(LogLevel::Warning), c.warns ? 1u : 0u);
        EXPECT_FALSE(log().Contains("No Money"));
    }
}

TEST_F(ShopSystemTest, WithoutAWalletsManagerAClosedItemIsRefusedSilently)
{
    CreateRoot([this](Engine::GameObject& root) {
        shops = Create("Shops", &root)->AddComponent<ShopManager>();
        shops->allShops = {shop};
    });
    log().Clear();
    EXPECT_FALSE(shop->TrySelectItem(block));
    EXPECT_FALSE(block->IsOpen());
    EXPECT_EQ(shop->SelectedItem(), classic);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(ShopSystemTest, ASecondRunFindsWhatTheFirstBoughtAndSelected)
{
    SeedDiamonds(50);
    SetUpManagers();
    ASSERT_TRUE(shop->TrySelectItem(block));

    // The next run loads fresh assets of the same names from the same store.
    auto again = MakeShop("Skins", {MakeItem("SkinClassic", 20, false), MakeItem("SkinBubble", 20, true),
                                    MakeItem("SkinBlock", 20, false)});
    again->Setup(Save());
    EXPECT_EQ(again->SelectedItemIndex(), 2);
    EXPECT_EQ(again->SelectedItem()->name(), "SkinBlock");
    EXPECT_TRUE(again->SelectedItem()->IsOpen());
    EXPECT_FALSE(again->AllItems()[0]->IsOpen());
}

// A list shortened or reordered since the last run, or a damaged save, must not leave the shop
// pointing past its items or at one the player never bought; what the player bought stays bought.
TEST_F(ShopSystemTest, AStoredSelectionThatNoLongerFitsFallsBackAndKeepsThePurchases)
{
    struct Case {
        int stored;
        bool blockBought;
        std::shared_ptr<Item> selected;
        std::vector<std::shared_ptr<Item>> heard; // at set-up
        std::vector<std::string> warnings;
    } cases[] = {
        // Past the end: the first item, closed here, gives way to the first open one.
        {3,
         true,
         bubble,
         {classic, bubble},
         {"holds 3 under \"SelectedItemSkins\", but the shop has 3 items",
          "'SkinClassic', was never bought; 'SkinBubble' is selected"}},
        {-1, true, bubble, {classic, bubble}, {"holds -1 under", "was never bought"}},
        // In range but never bought.
        {2,
         false,
         bubble,
         {block, bubble},
         {"the stored selection, 'SkinBlock', was never bought; 'SkinBubble' is selected"}},
        // In range and bought: nothing to mend.
        {2, true, block, {block}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Save().DeleteAll();
        log().Clear();
        Save().SetInt("SelectedItemSkins", c.stored);
        if (c.blockBought) Save().SetBool("ItemOpenSkinBlock", true);
        auto fresh = MakeShop("Skins", {classic, bubble, block});
        std::vector<std::shared_ptr<Item>> heard;
        fresh->OnSelectedItemChanged.Add([&](const std::shared_ptr<Item>& item) { heard.push_back(item); });
        fresh->Setup(Save());

        EXPECT_EQ(fresh->SelectedItem(), c.selected);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(log().Count(LogLevel::Warning), c.warnings.size());
        for (const std::string& warning : c.warnings)
            EXPECT_TRUE(log().Contains(LogLevel::Warning, warning)) << warning;
        EXPECT_EQ(block->IsOpen(), c.blockBought);
        EXPECT_EQ(Save().GetInt("SelectedItemSkins", 0), c.stored) << "left for the player's next choice";
        EXPECT_EQ(Save().GetBool("ItemOpenSkinBlock", false), c.blockBought);
    }
    // The player's next choice works from the mended selection.
    Save().SetInt("SelectedItemSkins", 5);
    auto fresh = MakeShop("Skins", {classic, bubble, block});
    fresh->Setup(Save());
    EXPECT_TRUE(fresh->TrySelectItem(block));
    EXPECT_EQ(Save().GetInt("SelectedItemSkins", 0), 2);
}

TEST_F(ShopSystemTest, KeysOfTheWrongTypeAreReportedAndTheDefaultsUsed)
{
    Save().SetBool("SelectedItemSkins", true);
    Save().SetInt("ItemOpenSkinBubble", 0);
    SetUpManagers();
    EXPECT_EQ(shop->SelectedItem(), classic);
    EXPECT_TRUE(bubble->IsOpen());
    EXPECT_TRUE(
        log().Contains(LogLevel::Warning, "Shop 'Skins': the save store holds \"SelectedItemSkins\" as a boolean"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning,
                               "Item 'SkinBubble': the save store holds \"ItemOpenSkinBubble\" as a 32-bit int"));
}

TEST_F(ShopSystemTest, TheManagerFindsShopsByExactIdAndTheFirstListedWins)
{
    auto twin = MakeShop("Skins", {bubble});
    auto other = MakeShop("Cannons", {block});
    SetUpManagers({shop, twin, other});
    std::shared_ptr<Shop> found;
    ASSERT_TRUE(shops->TryGetShop("Skins", found));
    EXPECT_EQ(found, shop);
    ASSERT_TRUE(shops->TryGetShop("Cannons", found));
    EXPECT_EQ(found, other);
    found.reset();
    EXPECT_FALSE(shops->TryGetShop("skins", found));
    EXPECT_EQ(found, nullptr);
    // The shadowed shop is still set up.
    EXPECT_EQ(twin->SelectedItem(), bubble);
}

} // namespace
} // namespace Loomwork::Modules::ShopSystem
