// The level's buttons take their template from the skin selected in the shop: at once when the
// level opens, again at every later choice, and only where the default template stood.

#include "support/framework_fixture.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/shop/shop_manager.h"
#include "world/button_skin.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"

#include <gtest/gtest.h>

namespace Korvend::World {
namespace {

using Loomwork::Modules::ShopSystem::Item;
using Loomwork::Modules::ShopSystem::Shop;
using Loomwork::Modules::ShopSystem::ShopManager;

// Each test starts with three shop items, a shop that is not yet set up and a manager whose main
// button is the classic look. The shop and the skin are created by the tests themselves, because
// the order of those steps is part of what is tested.
class ButtonSkinTest : public Loomwork::Testing::FrameworkTest {
protected:
    Engine::GameObject *classicLook = nullptr, *bubbleLook = nullptr, *bigLook = nullptr, *notAButton = nullptr;
    std::shared_ptr<Item> classic, bubble, broken;
    std::shared_ptr<Shop> shop;
    ButtonsManager* buttons = nullptr;

    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Templates live under an inactive holder, as the engine keeps them.
        Engine::GameObject* templates = Create("Templates");
        templates->SetActive(false);
        // Makes one template; without the GameButton component it becomes the object that the skin
        // has to reject.
        auto look = [&](const char* name, bool button) {
            Engine::GameObject* object = Create(name, templates);
            if (button) object->AddComponent<GameButton>();
            return object;
        };
        classicLook = look("Game Button", true);
        bubbleLook = look("Game Button Bubble", true);
        bigLook = look("Big Button", true);
        notAButton = look("Not A Button", false);
        classic = MakeItem("SkinClassic", classicLook);
        bubble = MakeItem("SkinBubble", bubbleLook);
        broken = MakeItem("SkinBroken", notAButton);
        shop = std::make_shared<Shop>();
        shop->shopID = "Skins";
        // The order matters: the saved selection is an index into this list, so 1 means bubble.
        shop->allItems = {classic, bubble, broken};

        buttons = Create("Buttons Manager")->AddComponent<ButtonsManager>();
        buttons->mainButton = Engine::Ref<Engine::GameObject>(classicLook);
        // The first entry equals mainButton and follows the skin; the second has a template of its
        // own and must stay as it is.
        buttons->buttonsInOrder = {Engine::Ref<Engine::GameObject>(classicLook),
                                   Engine::Ref<Engine::GameObject>(bigLook)};
    }

    std::shared_ptr<Item> MakeItem(const char* name, Engine::GameObject* look)
    {
        auto item = AddAsset<Item>(name);
        // Free, so the tests can select the item without buying it first.
        item->isFree = true;
        item->itemGameObject = Engine::Ref<Engine::GameObject>(look);
        return item;
    }
    // Kept out of SetUp() so that a test can write the saved selection first, or go without a shop
    // altogether.
    void SetUpShop()
    {
        auto* manager = Create("Shops")->AddComponent<ShopManager>();
        manager->allShops = {shop};
        manager->Setup(InactiveRoot());
    }
    // The object is inactive while the component is added, so buttonsManager is already set when
    // activation makes the skin look up the shop and swap the templates.
    ButtonSkin* CreateSkin()
    {
        Engine::GameObject* object = Create("Button Skin");
        object->SetActive(false);
        auto* skin = object->AddComponent<ButtonSkin>();
        skin->buttonsManager = buttons;
        object->SetActive(true);
        return skin;
    }
    // Lists the main button first and then the merge order, so an expected list reads as main,
    // first entry, second entry.
    std::vector<Engine::GameObject*> Templates() const
    {
        std::vector<Engine::GameObject*> used{buttons->mainButton.Get()};
        for (auto& entry : buttons->buttonsInOrder) used.push_back(entry.Get());
        return used;
    }
};

TEST_F(ButtonSkinTest, TheSelectedSkinReplacesTheDefaultTemplateNowAndAtEveryLaterChoice)
{
    // The key is "SelectedItem" followed by the shopID. It has to be written before SetUpShop()
    // for the shop to come up with bubble selected.
    Save().SetInt("SelectedItemSkins", 1);
    SetUpShop();
    ButtonSkin* skin = CreateSkin();
    EXPECT_EQ(skin->CurrentTemplate(), bubbleLook);
    // The merge result authored with its own template keeps it.
    EXPECT_EQ(Templates(), (std::vector{bubbleLook, bubbleLook, bigLook}));

    ASSERT_TRUE(shop->TrySelectItem(classic));
    // The two places now hold bubble instead of the default, and the skin must still recognise
    // them as its own to change them back.
    EXPECT_EQ(Templates(), (std::vector{classicLook, classicLook, bigLook}));

    // An item that stands for no game button leaves the look alone.
    ASSERT_TRUE(shop->TrySelectItem(broken));
    // The shop accepts the choice; it is the skin that turns it down, logs the error and keeps the
    // last good template, here classic.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error,
                               "ButtonSkin 'Button Skin': the item 'SkinBroken' has no game-button template"));
    EXPECT_EQ(Templates(), (std::vector{classicLook, classicLook, bigLook}));

    // Gone with its level: later choices reach no manager through it.
    skin->gameObject().SetActive(false);
    // The selection itself still succeeds, but the inactive skin no longer passes it on, so
    // classic stays in both places instead of bubble.
    ASSERT_TRUE(shop->TrySelectItem(bubble));
    EXPECT_EQ(Templates(), (std::vector{classicLook, classicLook, bigLook}));
}

TEST_F(ButtonSkinTest, WithoutTheShopTheButtonsKeepTheirOwnTemplate)
{
    // SetUpShop() is left out on purpose: the skin then warns, without an error, and reports the
    // manager's own main button as its current template.
    ButtonSkin* skin = CreateSkin();
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "ButtonSkin 'Button Skin': no shop 'Skins' is set up"));
    EXPECT_EQ(skin->CurrentTemplate(), classicLook);
    EXPECT_EQ(Templates(), (std::vector{classicLook, classicLook, bigLook}));
}

} // namespace
} // namespace Korvend::World
