/*
 * Slides a strip of pages towards a goal: the drag handlers only set _newPos, and Update moves the
 * strip there frame by frame. _startPos, taken when a drag begins, is the base to which the
 * finger's travel is added, so OnBeginDrag has to come before the other two.
 */
#include "ui/pages.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "ui/pages_layout/page_strip.h"

namespace Loomwork::UI {

using namespace PagesLayout;

void Pages::Awake()
{
    _rectTransform = gameObject().GetComponent<Engine::RectTransform>();
    if (!_rectTransform)
        Engine::Log::Error("Pages '" + gameObject().Path() + "': it has no RectTransform; the pages cannot move");
    _newPos = {PagePosition(1, pageWidth), 0};
}

void Pages::Update()
{
    Engine::RectTransform* rect = _rectTransform.Get();
    if (!rect) return;
    float dt = runtime().time().deltaTime;
    // Because the smoothing time grows with the frame time, each frame covers about the same share
    // of the way: 20 frames of 0.02 s make 0.4 s.
    rect->anchoredPosition = SmoothStep(rect->anchoredPosition, _newPos, _smoothVelocity, dt * smooth, dt);
}

float Pages::DraggedX(const Engine::PointerEventData& data) const
{
    return _startPos.x + (_rectTransform ? PointerTravelX(*_rectTransform, data) : 0.0f);
}

void Pages::OnBeginDrag(Engine::PointerEventData&)
{
    if (_rectTransform) _startPos = _rectTransform->anchoredPosition;
}

void Pages::OnDrag(Engine::PointerEventData& data)
{
    if (!_rectTransform) return;
    _newPos = {ClampDrag(DraggedX(data), pageWidth, pagesCount), _startPos.y};
}

void Pages::OnEndDrag(Engine::PointerEventData& data)
{
    if (!_rectTransform) return;
    // With a width of 700, a release at x -1200 gives (-1200 - 350) / 700 = -2.21, so page 2, and
    // the goal becomes -1050.
    _newPos = {PagePosition(SnapPage(DraggedX(data), pageWidth, pagesCount), pageWidth), 0};
}

} // namespace Loomwork::UI
