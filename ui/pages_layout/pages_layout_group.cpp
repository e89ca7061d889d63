/*
 * Spreads added items over pages cloned from a template, and slides the strip of pages to a
 * target. An item's place in _allItems decides its page, and a new page is made when that place
 * lies past the last one. Drags and page requests set _newPos, and Update glides there unless a
 * forced SetPage jumps. Awake measures _pageWidth, on which the positions rest, so it has to run
 * before them.
 */
#include "ui/pages_layout/pages_layout_group.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/pages_layout/page_strip.h"

#include <algorithm>
#include <cmath>

namespace Loomwork::UI::PagesLayout {

void PagesLayoutGroup::Awake()
{
    const std::string where = "PagesLayoutGroup '" + gameObject().Path() + "': ";
    _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    if (!_rectTransform) Engine::Log::Error(where + "it has no RectTransform; the pages cannot move");
    if (maxItemsInPage < 1) {
        Engine::Log::Error(where + "maxItemsInPage is " + std::to_string(maxItemsInPage) + "; 1 is used");
        // Written back to the field because the item's index is divided by it to find the page.
        maxItemsInPage = 1;
    }
    float spacing = 0;
    if (auto* row = gameObject().GetComponent<Engine::HorizontalLayoutGroup>()) spacing = row->spacing;
    else Engine::Log::Error(where + "it has no HorizontalLayoutGroup; the pages are not laid side by side");
    Page* prefab = pagePrefab.Get();
    if (auto* prefabRect = prefab ? prefab->gameObject().GetComponent<Engine::RectTransform>() : nullptr) {
        // The distance from one page to the next is the page and the gap: 680 with a spacing of 20
        // gives 700.
        _pageWidth = prefabRect->sizeDelta.x + spacing;
        // The template serves only for cloning; left active, it would show beside the real pages.
        prefab->gameObject().SetActive(false);
    } else {
        Engine::Log::Error(where + (prefab ? "pagePrefab has no RectTransform" : "pagePrefab is not set") +
                           "; no page can be made");
        if (prefab) prefab->gameObject().SetActive(false);
    }
    _newPos = {PagePosition(1, _pageWidth), 0};
    // Placed at once, so the strip does not glide in from where it was authored.
    if (_rectTransform) _rectTransform->anchoredPosition = _newPos;
}

void PagesLayoutGroup::Update()
{
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    float dt = runtime().time().deltaTime;
    rect->anchoredPosition = SmoothStep(rect->anchoredPosition, _newPos, _smoothVelocity, dt * smooth, dt);
}

void PagesLayoutGroup::AddItem(Engine::GameObject* item)
{
    // Has to come before GetCurrentPage, which takes the last entry as the item to place; on an
    // empty list its size() - 1 would wrap to a huge number.
    _allItems.emplace_back(item);
    if (Page* page = GetCurrentPage()) page->AddItem(item);
}

Page* PagesLayoutGroup::GetCurrentPage()
{
    // With 9 items to a page, the ninth (index 8) gives 0 and the tenth gives 1, which is past the
    // only page and so makes a second. The max rules out a division by zero even if the field is
    // below 1 here.
    std::size_t p = (_allItems.size() - 1) / std::size_t(std::max(maxItemsInPage, 1));
    if (p < _allPages.size()) return _allPages[p].Get();
    Page* prefab = pagePrefab.Get();
    if (!prefab) {
        Engine::Log::Error("PagesLayoutGroup '" + gameObject().Path() +
                           "': pagePrefab is not set; the item is on no page");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), prefab->transform().parent());
    // Last among its siblings, so the pages stand in the order they were made, as in _allPages.
    copy->transform().SetAsLastSibling();
    copy->SetActive(true);
    Page* page = copy->GetComponent<Page>();
    _allPages.emplace_back(page);
    return page;
}

void PagesLayoutGroup::SetPageTo(Engine::GameObject* item, bool force)
{
    if (!item) return;
    auto it = std::find_if(_allItems.begin(), _allItems.end(), [item](const auto& r) { return r.Get() == item; });
    if (it == _allItems.end()) return;
    int index = int(it - _allItems.begin());
    // Items count from 0 and pages from 1: with 9 to a page, index 20 gives 20 / 9 + 1 = 3.
    SetPage(index / std::max(maxItemsInPage, 1) + 1, force);
}

void PagesLayoutGroup::SetPage(int index, bool force)
{
    // Only the lower end is bounded, by PagePosition; an index beyond the last page is taken as it
    // is.
    _newPos = {PagePosition(index, _pageWidth), 0};
    if (!force) return;
    if (Engine::RectTransform* rect = _rectTransform.Get()) rect->anchoredPosition = _newPos;
    // Speed left from an earlier glide would carry the strip off the page it was just put on.
    _smoothVelocity = {0, 0};
}

int PagesLayoutGroup::TargetPage() const
{
    if (!(_pageWidth > 0)) return 1;
    // The inverse of PagePosition, rounded because a drag can leave the goal between pages: at
    // width 700, x -1050 gives 1 + 1 = 2. At the ends of a drag it can lie one outside the pages,
    // as x 0 gives 0.
    return int(std::lround((-_newPos.x - _pageWidth / 2) / _pageWidth)) + 1;
}

float PagesLayoutGroup::DraggedX(const Engine::PointerEventData& data) const
{
    return _startPos.x + (_rectTransform ? PointerTravelX(*_rectTransform, data) : 0.0f);
}

void PagesLayoutGroup::OnBeginDrag(Engine::PointerEventData&)
{
    if (!Swipeable() || !_rectTransform) return;
    // Taken from where the strip is now and not from its goal, so a strip caught in mid-glide goes
    // on from there.
    _startPos = _rectTransform->anchoredPosition;
}

void PagesLayoutGroup::OnDrag(Engine::PointerEventData& data)
{
    if (!Swipeable() || !_rectTransform) return;
    // The limits follow the pages made so far: three pages of 700 allow x from -2100 to 0. Only
    // the goal is set, so the strip trails the finger through the smoothing in Update.
    _newPos = {ClampDrag(DraggedX(data), _pageWidth, int(_allPages.size())), _startPos.y};
}

void PagesLayoutGroup::OnEndDrag(Engine::PointerEventData& data)
{
    if (!Swipeable() || !_rectTransform) return;
    int page = SnapPage(DraggedX(data), _pageWidth, int(_allPages.size()));
    // _smoothVelocity is left alone, so the speed of the swipe runs on into the snap.
    _newPos = {PagePosition(page, _pageWidth), 0};
}

} // namespace Loomwork::UI::PagesLayout
