#pragma once
// CanvasGroup: an opacity group. Its `alpha` multiplies the opacity of everything beneath it
// (groups nest); `interactable` false stops the buttons, sliders and toggles beneath from reacting;
// `blocksRaycasts` false lets pointers through everything beneath, to what lies below. The three
// are independent: a transparent group still catches input unless it stops blocking.

#include "engine/core/component.h"

namespace Engine {

class CanvasGroup : public Component {
    KORVEND_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Describe(FieldVisitor& v) override
    {
        v("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts);
    }
};

// True when every enabled group on the object and its ancestors is interactable.
bool GroupsAllowInteraction(const GameObject& object);

} // namespace Engine
