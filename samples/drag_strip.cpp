/*
 * Moves a strip of pages by changing its anchored x position, where page n rests at -n times the
 * page width. A drag first stops the running settle tween, then shifts the strip, and its end
 * picks the nearest page and starts a new tween.
 */
#include "samples/drag_strip.h"

#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

#include <algorithm>
#include <cmath>

namespace Samples {

Engine::RectTransform* DragStrip::Rect() const { return gameObject().GetComponent<Engine::RectTransform>(); }

void DragStrip::OnBeginDrag(Engine::PointerEventData&)
{
    // Otherwise a settle still running would keep writing the position the finger is moving.
    if (Engine::RectTransform* rect = Rect())
        runtime().Service<Engine::Tweens>().KillTweensOf(Engine::TweenTarget(&rect->gameObject()));
}

void DragStrip::OnDrag(Engine::PointerEventData& data)
{
    Engine::RectTransform* rect = Rect();
    if (!rect) return;
    // The pointer delta is divided by the canvas scale to match the units of the anchored
    // position.
    float scale = rect->canvas() ? rect->canvas()->scaleFactor() : 1.0f;
    Engine::Vec2 p = rect->anchoredPosition;
    // Two pages of 960 give -960, so with the give x may range from -1200 to 240.
    float leftmost = -pageWidth * float(std::max(0, pageCount - 1));
    // A little give past either end, like a real list.
    p.x = std::clamp(p.x + data.delta.x / scale, leftmost - pageWidth * 0.25f, pageWidth * 0.25f);
    rect->anchoredPosition = p;
}

void DragStrip::OnEndDrag(Engine::PointerEventData&)
{
    Engine::RectTransform* rect = Rect();
    if (!rect || pageWidth <= 0) return;
    // At x = -500 the ratio 0.52 rounds to page 1, which settles at -960. The clamp brings a strip
    // pulled past an end back to a real page.
    _page = std::clamp(int(std::lround(-rect->anchoredPosition.x / pageWidth)), 0, std::max(0, pageCount - 1));
    Engine::TweenAnchorPosX(*rect, -pageWidth * float(_page), settleDuration).SetEase(Engine::Ease::OutCubic);
}

} // namespace Samples
