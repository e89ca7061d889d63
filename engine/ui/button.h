#pragma once
// Button: raises `onClick` on a click (a press and release over it that never became a drag) while
// it is interactable.
//
//   button->onClick.AddListener([this] { Click(); });

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
    KORVEND_COMPONENT(Button)
public:
    UiEvent<> onClick;

    void Describe(FieldVisitor& v) override { DescribeSelectable(v); }
    void OnPointerClick(PointerEventData& data) override;
};

} // namespace Engine
