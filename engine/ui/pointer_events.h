#pragma once
// Pointer events of the screen UI. A component takes an event by implementing its interface; the
// event system calls it with the pointer's data. Down, up, click and the drags go to the nearest
// object, from the one under the pointer up through its ancestors, that has an active component
// taking them (every such component on that object is called). Enter and exit go to every object
// between the one under the pointer and the first ancestor the pointer was already (or is still) over.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                     // the finger's index (0: the mouse or the first touch)
    Vec2 position;                         // screen pixels, origin bottom left, y up
    Vec2 pressPosition;                    // where the press began
    Vec2 delta;                            // movement since the previous event of this pointer
    Ref<GameObject> pointerCurrentRaycast; // the raycast target under the pointer now
    Ref<GameObject> pointerEnter;          // the object the pointer is over
    Ref<GameObject> pointerPress;          // the object that took the down (or, lacking one, the click)
    Ref<GameObject> rawPointerPress;       // the raycast target under the press
    Ref<GameObject> pointerDrag;           // the object that takes the drag
    bool dragging = false;
    bool eligibleForClick = false;
    // A down handler may clear it to start dragging at the first movement (sliders do).
    bool useDragThreshold = true;
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// Raised on release over the object that took the press, unless the press became a drag.
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace Engine
