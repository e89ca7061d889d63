#pragma once
// Toggle: an on/off control; a click flips it. `graphic` (a check mark) is shown only while on.
// `onValueChanged` is raised whenever the value changes; SetIsOnWithoutNotify never raises.

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
    KORVEND_COMPONENT(Toggle)
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    void Describe(FieldVisitor& v) override;
    void OnEnable() override;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& data) override;

private:
    void Set(bool on, bool notify);
    void UpdateVisuals();
    bool _isOn = true;
};

} // namespace Engine
