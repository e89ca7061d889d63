#pragma once
// A row of pages that follows a horizontal drag and settles on the nearest page when let go:
// the UI samples' collection strip.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

class RectTransform;

class DragStrip : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    KORVEND_COMPONENT(DragStrip)
public:
    float pageWidth = 960; // canvas units
    int pageCount = 2;
    float settleDuration = 0.25f;

    void Describe(FieldVisitor& v) override
    {
        v("pageWidth", pageWidth)("pageCount", pageCount)("settleDuration", settleDuration);
    }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    int currentPage() const { return _page; }

private:
    RectTransform* Rect() const;
    int _page = 0;
};

} // namespace Engine
