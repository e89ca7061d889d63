#pragma once
// Selectable: the base of the controls (Button, Slider, Toggle). It tints its `targetGraphic` by
// state: normal, highlighted (a finger over it), pressed, disabled. It reacts only while
// interactable: its own `interactable` and every opacity group above it.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

class Graphic;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic; // the graphic on the same object when none is set
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

    // Interactable itself and allowed by every opacity group above it.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // Puts the state's colour on the target graphic now (also done after every frame's updates).
    void ApplyTint();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void DescribeSelectable(FieldVisitor& v);

private:
    bool _pressed = false;
    bool _hovered = false;
};

} // namespace Engine
