/*
 * Ties a slider to a saved float in both directions: Awake passes on the range, OnEnable shows the
 * saved value, and UpdateValue writes the slider's position back.
 */
#include "modules/save_value/save_value_slider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Loomwork::Modules::SaveValueSystem {

void SaveValueSlider::Awake()
{
    OnValidate();
    if (!saveValueFloat)
        Engine::Log::Error("SaveValueSlider '" + gameObject().Path() + "' has no saveValueFloat; it saves nothing");
    else if (slider) slider->SetRange(saveValueFloat->MinValue(), saveValueFloat->MaxValue());
    LwSlider::Awake();
}

void SaveValueSlider::OnEnable()
{
    if (!saveValueFloat) {
        LwSlider::OnEnable();
        return;
    }
    if (slider) slider->SetValue(saveValueFloat->CurrentValue());
    // Read again: the slider may have clamped the value and written it back.
    UpdateValue(saveValueFloat->CurrentValue());
}

void SaveValueSlider::UpdateValue(float newValue)
{
    ShowValue(newValue);
    // Saves what the slider holds, not newValue. OnEnable comes through here too, so enabling also
    // marks the value changed.
    if (saveValueFloat && slider) saveValueFloat->SetValue(slider->Value());
}

} // namespace Loomwork::Modules::SaveValueSystem
