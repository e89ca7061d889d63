/*
 * Keeps a value within a range and converts between it, a 0 to 1 fraction and a pointer position.
 * Changes by code and by pointer meet in Set, which stores the value, moves the fill and handle by
 * their anchors, and then notifies. A press fixes the grab offset that later drags subtract.
 */
#include "engine/ui/slider.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void Slider::Describe(FieldVisitor& v)
{
    DescribeSelectable(v);
    v("fillRect", fillRect)("handleRect", handleRect);
    v.Enum("direction", direction, SliderDirectionNames);
    v("minValue", minValue)("maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", _value);
}

void Slider::Awake()
{
    Selectable::Awake();
    // Fits the loaded value to the range directly, so no listener is called at this point.
    _value = ClampValue(_value);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

float Slider::ClampValue(float value) const
{
    // std::clamp requires ordered bounds, so a range with minValue above maxValue is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify)
{
    float clamped = ClampValue(value);
    bool changed = clamped != _value;
    _value = clamped;
    UpdateVisuals();
    // Raised last, so a listener that reads the slider finds the new value and visuals in place.
    if (changed && notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const
{
    if (maxValue == minValue) return 0;
    // Works for a descending range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25. The
    // equal case above avoids dividing by zero.
    return Clamp01((_value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) { SetValue(Lerp(minValue, maxValue, Clamp01(normalized))); }

void Slider::SetRange(float min, float max)
{
    minValue = min;
    maxValue = max;
    // Setting the current value again clamps it to the new limits: 8 in a new range of 0 to 5
    // becomes 5 and notifies. A value that still fits only refreshes the visuals.
    SetValue(_value);
}

int Slider::Axis() const
{
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const
{
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals()
{
    float n = NormalizedValue();
    int axis = Axis();
    auto set = [axis](Vec2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        // At n = 0.3 a reversed fill spans 0.7 to 1, growing from the far end; otherwise it spans
        // 0 to 0.3.
        if (Reversed()) set(fill->anchorMin, 1 - n);
        else set(fill->anchorMax, n);
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        // Both anchors meet at one point on the axis, so the handle keeps its sizeDelta length
        // there and only moves.
        float at = Reversed() ? 1 - n : n;
        set(handle->anchorMin, at);
        set(handle->anchorMax, at);
    }
}

RectTransform* Slider::SlideArea() const
{
    for (RectTransform* part : {handleRect.Get(), fillRect.Get()})
        if (part)
            if (Transform* parent = part->transform().parent())
                if (auto* area = parent->gameObject().GetComponent<RectTransform>()) return area;
    return gameObject().GetComponent<RectTransform>();
}

void Slider::UpdateFromPointer(Vec2 screen)
{
    RectTransform* area = SlideArea();
    Vec2 local;
    if (!area || !area->ScreenToLocal(screen, local)) return;
    Rect r = area->rect();
    // Removes the grab offset so that the handle's centre, not the pointer, decides the value.
    local -= _grabOffset;
    int axis = Axis();
    float extent = axis == 0 ? r.width : r.height;
    if (extent <= 0) return;
    // Local coordinates start at the pivot, so the near edge is subtracted first. In an area 200
    // wide with a centred pivot, r.x is -100 and local.x 50 gives 0.75.
    float n = Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / extent);
    SetNormalizedValue(Reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    data.useDragThreshold = false; // the handle follows from the first movement
    // Drops the offset of an earlier grab; a press on the track then centres the handle on the
    // pointer.
    _grabOffset = {};
    RectTransform* handle = handleRect.Get();
    RectTransform* area = SlideArea();
    Vec2 local, centre;
    if (handle && area && handle->ContainsScreenPoint(data.position) && area->ScreenToLocal(data.position, local)) {
        // The handle's centre in the slide area's units.
        Rect hr = handle->rect();
        // Goes through screen space because the handle may have its own scale or rotation within
        // the slide area.
        Vec2 screenCentre = handle->LocalToScreen().Apply(hr.Center());
        if (area->ScreenToLocal(screenCentre, centre)) _grabOffset = local - centre;
        // Grabbing the handle leaves the value alone until a drag arrives.
        return;
    }
    UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    UpdateFromPointer(data.position);
}

} // namespace Engine
