#pragma once
// A row of pages that follows a horizontal drag and settles on the nearest page when let go:
// the UI samples' collection strip.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace Engine {
class RectTransform;
}

namespace Samples {

class DragStrip : public Engine::Component,
                  public Engine::IBeginDragHandler,
                  public Engine::IDragHandler,
                  public Engine::IEndDragHandler {
    KORVEND_COMPONENT(DragStrip)
public:
    float pageWidth = 960; // canvas units
    int pageCount = 2;
    float settleDuration = 0.25f;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("pageWidth", pageWidth)("pageCount", pageCount)("settleDuration", settleDuration);
    }
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;
    int currentPage() const { return _page; }

private:
    Engine::RectTransform* Rect() const;
    int _page = 0;
};

} // namespace Samples
