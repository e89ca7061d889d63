// The shop screen built from its shop: a slot per item on pages of four, opened on the selected
// item's page with only that slot marked, and taps and swipes on it as a player makes them.

#include "shop_fixture.h"

#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "modules/shop/shop_types.h"
#include "modules/shop/shop_ui.h"
#include "ui/ui_types.h"

#include <gtest/gtest.h>

namespace Loomwork::Modules::ShopSystem {
namespace {

using Loomwork::UI::PagesLayout::PagesLayoutGroup;

// Pages 660 wide and 40 apart in a viewport 660 wide: page k shows at strip x = -350 - 700 (k - 1).
constexpr float W = 700;
float PagePosition(int page) { return -W / 2 - W * float(page - 1); }

class ShopUITest : public Testing::ShopTest {
protected:
    void SetUp() override
    {
        ShopTest::SetUp();
        UI::RegisterUiTypes(runtime().Service<Engine::TypeRegistry>());
        RegisterShopTypes(runtime().Service<Engine::TypeRegistry>()); // the slots are copies of a template
        shop->allItems.push_back(MakeItem("SkinEmber", 40, false));
        shop->allItems.push_back(MakeItem("SkinOcean", 50, false));
        shop->allItems.push_back(MakeItem("SkinRoyal", 80, false));
    }

    // The screen as the shipped one is built, at half scale: a masked viewport, the strip, a page
    // template of 2 x 2 cells and the slot template beside them.
    ShopUI* CreateScreen()
    {
        Engine::GameObject* screen = Create("Screen");
        screen->SetActive(false);
        screen->AddComponent<Engine::Canvas>();
        Engine::GameObject& viewport = Element("Viewport", *screen, {}, {660, 700})->gameObject();
        viewport.AddComponent<Engine::Mask>();
        Engine::RectTransform* strip = Element("Strip", viewport, {}, {0, 700});
        strip->pivot = {0, 0.5f};
        auto* row = strip->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
        row->spacing = 40;
        row->padding.left = 20;
        strip->gameObject().AddComponent<Engine::ContentSizeFitter>()->horizontalFit = Engine::FitMode::PreferredSize;
        layout = strip->gameObject().AddComponent<PagesLayoutGroup>();
        layout->maxItemsInPage = 4;
        Engine::GameObject& page = Element("Page", strip->gameObject(), {}, {660, 700})->gameObject();
        auto* grid = page.AddComponent<Engine::GridLayoutGroup>();
        grid->cellSize = {300, 320};
        grid->spacing = {20, 20};
        grid->constraintCount = 2;
        page.AddComponent<Engine::Image>()->color = Engine::Color::Clear(); // drags on the page reach the strip
        layout->pagePrefab = page.AddComponent<UI::PagesLayout::Page>();

        Engine::GameObject& slotObject = Element("Slot", *screen, {}, {300, 320})->gameObject();
        slotObject.AddComponent<Engine::Image>();
        auto* slot = slotObject.AddComponent<ShopItemSlot>();
        slot->button = slotObject.AddComponent<Engine::Button>();
        slot->itemImage = Element("Icon", slotObject, {0, 40}, {120, 120})->gameObject().AddComponent<Engine::Image>();
        slot->costText = Element("Cost", slotObject, {0, -100})->gameObject().AddComponent<Engine::Text>();
        slot->nameText = Element("Name", slotObject, {0, -40})->gameObject().AddComponent<Engine::Text>();
        slot->selectedObject = &Element("Selected", slotObject)->gameObject();
        slot->openObject = &Element("Open", slotObject)->gameObject();
        slot->closeObject = &Element("Closed", slotObject)->gameObject();

        auto* ui = screen->AddComponent<ShopUI>();
        ui->shop = shop;
        ui->pagesLayoutGroup = layout;
        ui->slotPrefab = slot;
        screen->SetActive(true);
        StepFrames(1);
        return ui;
    }

    // Each slot's markers in shop order: "S" selected, "o" open, "c" closed.
    static std::string Markers(const ShopUI& ui)
    {
        std::string s;
        for (const auto& slot : ui.Slots()) {
            if (!s.empty()) s += ' ';
            if (slot->selectedObject->activeSelf()) s += 'S';
            s += slot->openObject->activeSelf() ? "o" : "";
            s += slot->closeObject->activeSelf() ? "c" : "";
        }
        return s;
    }
    void TapSlot(const ShopItemSlot& slot) { Tap(*slot.gameObject().GetComponent<Engine::RectTransform>()); }
    float StripX() const { return layout->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition.x; }

    PagesLayoutGroup* layout = nullptr;
};

TEST_F(ShopUITest, ItOpensOnTheSelectedItemsPageWithOnlyItsSlotMarked)
{
    Save().SetInt("SelectedItemSkins", 4);
    Save().SetBool("ItemOpenSkinOcean", true);
    SetUpManagers();
    ShopUI* ui = CreateScreen();

    ASSERT_EQ(ui->Slots().size(), 6u);
    EXPECT_EQ(layout->AllPages().size(), 2u);
    EXPECT_EQ(StripX(), PagePosition(2)) << "at once, not gliding there";
    EXPECT_EQ(Markers(*ui), "c o c c So c");
    // In shop order, each with its own item.
    for (std::size_t i = 0; i < ui->Slots().size(); ++i) {
        EXPECT_EQ(ui->Slots()[i]->ShownItem(), shop->AllItems()[i]);
        EXPECT_EQ(ui->Slots()[i]->costText->text, std::to_string(shop->AllItems()[i]->Cost()));
        EXPECT_EQ(ui->Slots()[i]->nameText->text, shop->AllItems()[i]->ItemName());
    }
    EXPECT_FALSE(ui->slotPrefab->gameObject().activeSelf());
}

TEST_F(ShopUITest, TapsBuyAndChooseOnEitherPageAndTheMarksFollow)
{
    Save().SetInt("CurrentWalletValueDiamond", 45);
    SetUpManagers();
    ShopUI* ui = CreateScreen();
    EXPECT_EQ(StripX(), PagePosition(1));
    EXPECT_EQ(Markers(*ui), "Sc o c c c c");

    // Page 1: Block for 20.
    TapSlot(*ui->Slots()[2]);
    EXPECT_EQ(diamond->CurrentAmount(), 25);
    EXPECT_EQ(Markers(*ui), "c o So c c c");

    // Swipe left to page 2; Ocean at 50 is too dear, Ember at 40 too.
    Engine::GameObject& viewport = layout->transform().parent()->gameObject();
    Engine::Vec2 middle = Centre(*viewport.GetComponent<Engine::RectTransform>());
    Press(middle);
    for (int i = 1; i <= 4; ++i) MoveTo(middle + Engine::Vec2{-60.0f * float(i), 0});
    Release(middle + Engine::Vec2{-240, 0});
    StepSeconds(2);
    ASSERT_NEAR(StripX(), PagePosition(2), 1);
    TapSlot(*ui->Slots()[5]);
    EXPECT_EQ(Notice(), "No Money");
    EXPECT_EQ(diamond->CurrentAmount(), 25);
    EXPECT_EQ(Markers(*ui), "c o So c c c");

    // A hidden screen catches up when it is shown again.
    ui->gameObject().SetActive(false);
    ASSERT_TRUE(shop->TrySelectItem(bubble));
    ui->gameObject().SetActive(true);
    EXPECT_EQ(Markers(*ui), "c So o c c c");
}

} // namespace
} // namespace Loomwork::Modules::ShopSystem
