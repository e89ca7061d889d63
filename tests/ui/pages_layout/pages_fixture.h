#pragma once
// A paged strip as screens hold it, on the half-scale 540 x 960 screen: a masked viewport 660 wide
// at the canvas centre, and in it the strip (anchored at the viewport's centre, pivot at its left
// edge, 20 of left padding) whose pages are 660 wide, 40 apart: W = 700, so page k is shown at
// x = -350 - 700 (k - 1). A page is a 3 x 3 grid that catches the finger, so drags on it reach
// the strip. Drags give their travel in canvas units (two per screen pixel here).

#include "../ui_fixture.h"

#include "engine/content/type_registry.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/register_ui_types.h"
#include "ui/pages_layout/pages_layout_group.h"
#include "ui/ui_types.h"

namespace Loomwork::UI::Testing {

class PagesTest : public UiFrameworkTest {
protected:
    static constexpr float W = 700;

    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        // Pages and items are copies of templates.
        Engine::RegisterUiTypes(runtime().Service<Engine::TypeRegistry>());
        UI::RegisterUiTypes(runtime().Service<Engine::TypeRegistry>());
    }

    static float PagePos(int page) { return -W / 2 - W * float(page - 1); }

    // The viewport and its strip, inactive until the caller has added what it needs.
    Engine::GameObject* CreateStrip()
    {
        Engine::RectTransform* viewport = Element("Viewport", nullptr, {}, {660, 700});
        viewport->gameObject().AddComponent<Engine::Mask>();
        Engine::RectTransform* strip = Element("Strip", &viewport->gameObject(), {123, 0}, {0, 700});
        strip->pivot = {0, 0.5f};
        Engine::GameObject& object = strip->gameObject();
        object.SetActive(false);
        auto* row = object.AddComponent<Engine::HorizontalLayoutGroup>();
        row->spacing = 40;
        row->padding.left = 20;
        object.AddComponent<Engine::ContentSizeFitter>()->horizontalFit = Engine::FitMode::PreferredSize;
        stripRect = strip;
        return &object;
    }
    PagesLayout::Page* CreatePageTemplate(Engine::GameObject& strip)
    {
        Engine::RectTransform* page = Element("Page", &strip, {}, {660, 700});
        auto* grid = page->gameObject().AddComponent<Engine::GridLayoutGroup>();
        grid->cellSize = {200, 200};
        grid->spacing = {20, 20};
        auto* catcher = page->gameObject().AddComponent<Engine::Image>();
        catcher->color = {0, 0, 0, 0};
        return page->gameObject().AddComponent<PagesLayout::Page>();
    }
    // A layout with `maxItemsInPage` and `items` items (copies of one element), made and created.
    PagesLayout::PagesLayoutGroup* CreateLayout(int items, int maxItemsInPage = 9)
    {
        Engine::GameObject* strip = CreateStrip();
        auto* layout = strip->AddComponent<PagesLayout::PagesLayoutGroup>();
        layout->pagePrefab = CreatePageTemplate(*strip);
        layout->maxItemsInPage = maxItemsInPage;
        strip->SetActive(true);
        for (int i = 0; i < items; ++i) layout->AddItem(&Element("Item " + std::to_string(i))->gameObject());
        return layout;
    }

    float StripX() const { return stripRect->anchoredPosition.x; }
    // Presses the viewport's middle (or `at`), moves by `dx` screen pixels in steps and, unless
    // `hold`, lets go.
    void Swipe(float dx, bool hold = false, Engine::Vec2 at = Screen({0, 0}))
    {
        Press(at);
        for (int i = 1; i <= 4; ++i) MoveTo(at + Engine::Vec2{dx * float(i) / 4, 0});
        if (!hold) Release(at + Engine::Vec2{dx, 0});
    }

    Engine::RectTransform* stripRect = nullptr;
};

} // namespace Loomwork::UI::Testing
