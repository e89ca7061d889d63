/*
 * Records pointer events as pressed and hovered flags and turns them, with the interactable state,
 * into a tint on the target graphic. Events apply the tint at once, and LateUpdate repeats it,
 * which picks up changes to groups or colours that come with no event.
 */
#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace Engine {

void Selectable::DescribeSelectable(FieldVisitor& v)
{
    v("interactable", interactable)("targetGraphic", targetGraphic)("normalColor", normalColor)(
        "highlightedColor", highlightedColor)("pressedColor", pressedColor)("disabledColor", disabledColor);
}

void Selectable::Awake()
{
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable()
{
    // Clearing both flags keeps an old press or hover from showing when the control is enabled
    // again.
    _pressed = _hovered = false;
    if (Graphic* g = targetGraphic.Get()) g->tint = Color::White();
}

bool Selectable::IsInteractable() const { return interactable && GroupsAllowInteraction(gameObject()); }

void Selectable::ApplyTint()
{
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // The order sets the priority: disabled beats pressed, and pressed beats hovered.
    g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : _hovered ? highlightedColor : normalColor;
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable()) return;
    _pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    _hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _hovered = false;
    ApplyTint();
}

} // namespace Engine
