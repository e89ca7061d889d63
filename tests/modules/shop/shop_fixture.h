#pragma once
// ShopTest: a root manager with the wallets ("Money" and "Diamond"), a notification popup without
// animations (so a notice stays exactly its duration) and a shop manager below it, set up as the
// shipped splash scene sets them up. The shop "Skins" sells three items: "Classic" (20, not free),
// "Bubble" (free) and "Block" (20), all paid in diamonds.

#include "modules/ask/popup_fixture.h"

#include "modules/notification/notification_manager.h"
#include "modules/notification/notification_popup.h"
#include "modules/shop/shop_manager.h"
#include "modules/wallet/wallets_manager.h"

#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Testing {

class ShopTest : public PopupTest {
protected:
    std::shared_ptr<Modules::WalletSystem::Wallet> money, diamond;
    std::shared_ptr<Modules::ShopSystem::Item> classic, bubble, block;
    std::shared_ptr<Modules::ShopSystem::Shop> shop;
    Modules::ShopSystem::ShopManager* shops = nullptr;
    Modules::NotificationSystem::NotificationManager* notifications = nullptr;

    void SetUp() override
    {
        PopupTest::SetUp();
        money = MakeWallet("Money");
        diamond = MakeWallet("Diamond");
        classic = MakeItem("SkinClassic", 20, false);
        bubble = MakeItem("SkinBubble", 20, true);
        block = MakeItem("SkinBlock", 20, false);
        shop = MakeShop("Skins", {classic, bubble, block});
    }

    static std::shared_ptr<Modules::WalletSystem::Wallet> MakeWallet(std::string id)
    {
        auto wallet = std::make_shared<Modules::WalletSystem::Wallet>();
        wallet->walletID = std::move(id);
        wallet->startAmount = 0;
        return wallet;
    }
    std::shared_ptr<Modules::ShopSystem::Item> MakeItem(std::string assetName, int cost, bool isFree)
    {
        auto item = AddAsset<Modules::ShopSystem::Item>(std::move(assetName));
        item->itemName = "Skin " + item->name();
        item->walletName = "Diamond";
        item->cost = cost;
        item->isFree = isFree;
        return item;
    }
    std::shared_ptr<Modules::ShopSystem::Shop> MakeShop(std::string id,
                                                        std::vector<std::shared_ptr<Modules::ShopSystem::Item>> items)
    {
        auto made = std::make_shared<Modules::ShopSystem::Shop>();
        made->shopID = std::move(id);
        made->allItems = std::move(items);
        return made;
    }

    // The root with its managers; `shopsToSetUp` are the shop manager's shops (the fixture's
    // shop when empty). `build` adds to the root before its set-up.
    void SetUpManagers(std::vector<std::shared_ptr<Modules::ShopSystem::Shop>> shopsToSetUp = {},
                       const std::function<void(Engine::GameObject& root, Engine::GameObject& canvas)>& build = {})
    {
        if (shopsToSetUp.empty()) shopsToSetUp = {shop};
        CreateRoot([&](Engine::GameObject& root) {
            auto* wallets = Create("Wallets", &root)->AddComponent<Modules::WalletSystem::WalletsManager>();
            wallets->money = money;
            wallets->wallets = {money, diamond};
            Engine::GameObject* canvas = Create("Popups", &root);
            canvas->AddComponent<Engine::Canvas>()->sortingOrder = 200;
            Engine::GameObject* holder = &Element("Notification", *canvas, {}, {}, true)->gameObject();
            notifications = holder->AddComponent<Modules::NotificationSystem::NotificationManager>();
            auto* popup = Element("Notification Popup", *holder, {0, 760}, {900, 180})
                              ->gameObject()
                              .AddComponent<Modules::NotificationSystem::NotificationPopup>();
            popup->text = Element("Text", popup->gameObject(), {}, {}, true)->gameObject().AddComponent<Engine::Text>();
            notifications->notificationPopup = popup;
            shops = Create("Shops", &root)->AddComponent<Modules::ShopSystem::ShopManager>();
            shops->allShops = std::move(shopsToSetUp);
            if (build) build(root, *canvas);
        });
    }

    std::string Notice() const { return notifications->ShownText(); }
};

} // namespace Loomwork::Testing
