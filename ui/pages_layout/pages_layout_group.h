#pragma once
// PagesLayoutGroup: a strip of pages that the player swipes page by page. Items are added one by
// one; a page is copied from `pagePrefab` when the first item that does not fit the pages so far
// arrives. The strip follows the finger while dragged and snaps to the nearest page on release;
// callers can turn it to the page that holds an item. Pages and items are never removed.
//
// Its object must carry a horizontal layout (it sets the gap between pages) and a content-size
// fitter, and be anchored and pivoted so that anchored x = -W/2 - W * (k - 1) centres page k (W the
// page width plus the gap): for a viewport-centred anchor, pivot x 0 and left padding of half the
// gap. It ignores drags while it has fewer than two pages, and moves on scaled time, so a paused
// game holds it still.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_events.h"
#include "ui/pages_layout/page.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Loomwork::UI::PagesLayout {

class PagesLayoutGroup : public Engine::Component,
                         public Engine::IBeginDragHandler,
                         public Engine::IDragHandler,
                         public Engine::IEndDragHandler {
    KORVEND_COMPONENT(PagesLayoutGroup)
public:
    Engine::Ref<Page> pagePrefab; // a child of the strip
    int maxItemsInPage = 9;
    float smooth = 20; // the smoothing time in frames of the current frame time

    void Describe(Engine::FieldVisitor& v) override
    {
        v("pagePrefab", pagePrefab).AtLeast("maxItemsInPage", maxItemsInPage, 1)("smooth", smooth);
    }
    // Before ordinary components, so that their creation can already add items.
    int ExecutionOrder() const override { return Engine::ExecutionOrder::Layout; }

    void Awake() override;
    void Update() override;

    // Appends the item and puts it on the page it belongs to, making that page when it is new.
    void AddItem(Engine::GameObject* item);
    // Turns to the page holding `item`; an item never added changes nothing.
    void SetPageTo(Engine::GameObject* item, bool force);
    // Turns to page `index` (from 1; 0 and below mean 1, larger ones go past the last page): at once
    // with `force`, else gliding.
    void SetPage(int index, bool force);

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    const std::vector<Engine::Ref<Page>>& AllPages() const { return _allPages; }
    const std::vector<Engine::Ref<Engine::GameObject>>& AllItems() const { return _allItems; }
    // W: the template's width plus the gap between pages.
    float PageWidth() const { return _pageWidth; }
    // The page the strip is at or on its way to (from 1; may lie past the last page after SetPage).
    int TargetPage() const;
    // Where the strip is heading.
    Engine::Vec2 TargetPosition() const { return _newPos; }

private:
    Page* GetCurrentPage();
    bool Swipeable() const { return _allPages.size() >= 2; }
    // The strip's x for the finger where it is now, before any clamp.
    float DraggedX(const Engine::PointerEventData& data) const;

    std::vector<Engine::Ref<Page>> _allPages;
    std::vector<Engine::Ref<Engine::GameObject>> _allItems;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vec2 _startPos;
    Engine::Vec2 _newPos;
    Engine::Vec2 _smoothVelocity;
    float _pageWidth = 0;
};

} // namespace Loomwork::UI::PagesLayout
