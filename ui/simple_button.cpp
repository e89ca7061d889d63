/*
 * Finds the engine button and label when the component is created, then forwards the button's
 * clicks to the virtual Click until it is destroyed.
 */
#include "ui/simple_button.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "modules/sound/sound_manager.h"

namespace Loomwork::UI {

void SimpleButton::OnValidate()
{
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (text.empty()) return;
    if (auto* label = gameObject().GetComponentInChildren<Engine::Text>(true)) label->text = text;
}

void SimpleButton::Awake()
{
    // Must run before the check below, since it may be what fills in the button.
    OnValidate();
    if (!button) {
        Engine::Log::Error(std::string(TypeName()) + " '" + gameObject().Path() +
                           "' has no button; its clicks are not handled");
        return;
    }
    // The listener tests a Ref to this component, so a click that arrives after it is gone does
    // nothing.
    _clickListener = button->onClick.AddListener([self = Engine::Ref<SimpleButton>(this)] {
        if (self) self->Click();
    });
}

void SimpleButton::Click()
{
    if (debugMode) Engine::Log::Info("Clicked on " + gameObject().name());
    if (clickSound && Modules::SoundSystem::SoundManager::Instance)
        Modules::SoundSystem::SoundManager::Instance->Click();
}

void SimpleButton::OnDestroy()
{
    // Id 0 means no subscription, as after an Awake that found no button.
    if (_clickListener && button) button->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

} // namespace Loomwork::UI
