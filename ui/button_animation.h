#pragma once
// Makes any control grow while a finger is over it and bounce when clicked, on its own object's
// scale and on unscaled time, so it plays in a paused game too. Earlier scale tweens are not stopped.

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace Loomwork::UI {

class ButtonAnimation : public Engine::Component,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerClickHandler,
                        public Engine::IPointerExitHandler {
    KORVEND_COMPONENT(ButtonAnimation)
public:
    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
};

} // namespace Loomwork::UI
