#pragma once
// Pages: a strip of hand-authored pages, `pagesCount` of them `pageWidth` apart, that the player
// swipes page by page: it follows the finger and snaps to the nearest page on release. It glides to
// the first page from wherever it was authored, and moves on scaled time.

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/ui/pointer_events.h"

namespace Engine {
class RectTransform;
}

namespace Loomwork::UI {

class Pages : public Engine::Component,
              public Engine::IBeginDragHandler,
              public Engine::IDragHandler,
              public Engine::IEndDragHandler {
    KORVEND_COMPONENT(Pages)
public:
    int pagesCount = 3;
    float pageWidth = 700; // W: one page and the gap to the next
    float smooth = 20;     // the smoothing time in frames of the current frame time

    void Describe(Engine::FieldVisitor& v) override
    {
        v("pagesCount", pagesCount)("pageWidth", pageWidth)("smooth", smooth);
    }

    void Awake() override;
    void Update() override;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

    // Where the strip is heading.
    Engine::Vec2 TargetPosition() const { return _newPos; }

private:
    float DraggedX(const Engine::PointerEventData& data) const;

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vec2 _startPos;
    Engine::Vec2 _newPos;
    Engine::Vec2 _smoothVelocity;
};

} // namespace Loomwork::UI
