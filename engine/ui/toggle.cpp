/*
 * Holds an on/off state and enables the graphic to match it. Code and clicks both go through Set,
 * which updates the graphic before it notifies listeners.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace Engine {

void Toggle::Describe(FieldVisitor& v)
{
    DescribeSelectable(v);
    v("graphic", graphic)("isOn", _isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    // Shows the loaded state, which has not passed through Set.
    UpdateVisuals();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify)
{
    bool changed = on != _isOn;
    _isOn = on;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateVisuals()
{
    if (Graphic* g = graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable()) SetIsOn(!_isOn);
}

} // namespace Engine
