// Authored single slots on a screen, chosen by taps: the price, the icon, and the open, closed and
// selected markers following the shop whoever changes it.

#include "shop_fixture.h"

#include "engine/ui/button.h"
#include "modules/shop/shop_item_slot_solo.h"

#include <gtest/gtest.h>

namespace Loomwork::Modules::ShopSystem {
namespace {

// Adds single slots to the shop fixture, each built by hand as a scene would author it, and reads
// their state back from which marker objects are active.
class ShopItemSlotSoloTest : public Testing::ShopTest {
protected:
    struct Markers {
        Engine::GameObject *selected, *open, *closed;
    };

    // Created by the first MakeSlot and shared by later ones, so all slots of a test sit on one
    // canvas.
    Engine::GameObject* screen = nullptr;

    // Builds a slot with its icon, price and markers and hands the marker objects back through
    // markers, which must not be null. SetUpManagers should run first where the slot is expected
    // to show loaded shop state.
    ShopItemSlotSolo* MakeSlot(const std::shared_ptr<Item>& item, Engine::Vec2 position, Markers* markers)
    {
        if (!screen) {
            screen = Create("Screen");
            screen->AddComponent<Engine::Canvas>();
        }
        Engine::GameObject& object = Element(item->name(), *screen, position, {300, 300})->gameObject();
        object.SetActive(false); // authored first, woken after
        object.AddComponent<Engine::Image>();
        object.AddComponent<Engine::Button>();
        auto* slot = object.AddComponent<ShopItemSlotSolo>();
        slot->itemImage = Element("Icon", object, {0, 40}, {120, 120})->gameObject().AddComponent<Engine::Image>();
        // The text child gives the icon a place for the sprite's mark, the "2" checked in the
        // first test.
        Element("Mark", slot->itemImage->gameObject(), {}, {}, true)->gameObject().AddComponent<Engine::Text>();
        slot->costText = Element("Cost", object, {0, -100}, {200, 60})->gameObject().AddComponent<Engine::Text>();
        markers->selected = &Element("Selected", object)->gameObject();
        markers->open = &Element("Open", object)->gameObject();
        markers->closed = &Element("Closed", object)->gameObject();
        slot->selectedObject = markers->selected;
        slot->openObject = markers->open;
        slot->closeObject = markers->closed;
        // Item and shop are assigned while the object is inactive, because the slot looks at them
        // when it wakes.
        slot->item = item;
        slot->shop = shop;
        object.SetActive(true);
        return slot;
    }

    // Open and closed are appended without a separator, so a slot showing both gives "openclosed",
    // which matches no expected text.
    static std::string Shown(const Markers& m)
    {
        std::string s;
        if (m.selected->activeSelf()) s += "selected ";
        if (m.open->activeSelf()) s += "open";
        if (m.closed->activeSelf()) s += "closed";
        return s;
    }
};

TEST_F(ShopItemSlotSoloTest, TapsBuyAndChooseAndEverySlotFollowsTheSelection)
{
    // Seeded before SetUpManagers, which loads the wallet. 25 covers one purchase at 20 and leaves
    // 5.
    Save().SetInt("CurrentWalletValueDiamond", 25);
    SetUpManagers();
    // Set before the slot is made, so that the icon is already there for the slot to copy when it
    // wakes.
    bubble->itemSprite = {Engine::SpriteShape::Circle, "", Engine::Color{0.2f, 0.6f, 1, 1}, 24, "2",
                          Engine::Color::White()};
    Markers bubbleMarks{}, blockMarks{};
    ShopItemSlotSolo* bubbleSlot = MakeSlot(bubble, {-200, 0}, &bubbleMarks);
    ShopItemSlotSolo* blockSlot = MakeSlot(block, {200, 0}, &blockMarks);
    StepFrames(1);

    EXPECT_EQ(blockSlot->costText->text, "20");
    EXPECT_EQ(bubbleSlot->itemImage->shape, Engine::SpriteShape::Circle);
    EXPECT_EQ(bubbleSlot->itemImage->color, (Engine::Color{0.2f, 0.6f, 1, 1}));
    EXPECT_EQ(bubbleSlot->itemImage->gameObject().GetComponentInChildren<Engine::Text>()->text, "2");
    // The selected item, Classic, has no slot here.
    EXPECT_EQ(Shown(bubbleMarks), "open");
    EXPECT_EQ(Shown(blockMarks), "closed");

    // Block is closed, so one tap both buys and selects it.
    Tap(*blockSlot->gameObject().GetComponent<Engine::RectTransform>());
    EXPECT_EQ(diamond->CurrentAmount(), 5);
    EXPECT_EQ(Shown(blockMarks), "selected open");
    EXPECT_EQ(Shown(bubbleMarks), "open");

    // Bubble is free and already open, so this tap only moves the selection. Block loses its
    // selected marker but stays open.
    Tap(*bubbleSlot->gameObject().GetComponent<Engine::RectTransform>());
    EXPECT_EQ(shop->SelectedItem(), bubble);
    EXPECT_EQ(Shown(bubbleMarks), "selected open");
    EXPECT_EQ(Shown(blockMarks), "open");

    // A change made while a slot is hidden shows when it comes back.
    blockSlot->gameObject().SetActive(false);
    // The hidden slot cannot show this change as it happens, so it has to read the shop again on
    // waking; the visible Bubble slot follows at once.
    ASSERT_TRUE(shop->TrySelectItem(block));
    blockSlot->gameObject().SetActive(true);
    EXPECT_EQ(Shown(blockMarks), "selected open");
    EXPECT_EQ(Shown(bubbleMarks), "open");
}

TEST_F(ShopItemSlotSoloTest, ASlotWithoutItsShopOrItemSaysSoOnceAndShowsNothing)
{
    SetUpManagers();
    Markers marks{};
    ShopItemSlotSolo* slot = MakeSlot(block, {}, &marks);
    slot->gameObject().SetActive(false);
    // MakeSlot always assigns a shop, so it is taken away while the slot is hidden and found
    // missing at the next waking.
    slot->shop.reset();
    slot->gameObject().SetActive(true);
    StepFrames(1);
    slot->gameObject().SetActive(false);
    // A second waking without a shop must not log the error again, hence the count of 1 below.
    slot->gameObject().SetActive(true);
    int said = 0;
    for (const Engine::LogLine& line : log().Lines())
        said += line.level == Engine::LogLevel::Error &&
                line.text == "ShopItemSlotSolo 'Screen/SkinBlock': no shop is set; it shows nothing";
    EXPECT_EQ(said, 1);
    // With no shop to ask, the tap must do nothing, and the item stays closed.
    Tap(*slot->gameObject().GetComponent<Engine::RectTransform>());
    EXPECT_FALSE(block->IsOpen());
}

} // namespace
} // namespace Loomwork::Modules::ShopSystem
