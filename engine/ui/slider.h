#pragma once
// Slider: a value between `minValue` and `maxValue` (whole numbers only with `wholeNumbers`), shown
// by stretching `fillRect` and moving `handleRect` along `direction`. Pressing the track jumps to
// the pointer; dragging (from the first movement) follows it; pressing the handle keeps the grab
// offset, so the handle does not jump. The pointer maps onto the handle's parent rectangle (the
// slide area), else the fill's parent, else the slider's own rectangle.
//
// `onValueChanged` is raised whenever the value changes, by the pointer or by code; setting the value
// it already has raises nothing, and SetValueWithoutNotify never raises.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class RectTransform;

enum class SliderDirection : int { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr const char* SliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};

class Slider : public Selectable, public IDragHandler {
    KORVEND_COMPONENT(Slider)
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    void Describe(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    // Changes the range; the value is clamped into it (raising a change when that moves it).
    void SetRange(float min, float max);
    // The value as it would be stored: clamped, and rounded with wholeNumbers.
    float ClampValue(float value) const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vec2 screen);
    RectTransform* SlideArea() const;
    int Axis() const;
    bool Reversed() const;

    float _value = 0;
    Vec2 _grabOffset; // slide-area units, from the handle's centre
};

} // namespace Engine
