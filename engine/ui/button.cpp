/*
 * Turns a pointer click into onClick while the button can react.
 */
#include "engine/ui/button.h"

namespace Engine {

void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

} // namespace Engine
