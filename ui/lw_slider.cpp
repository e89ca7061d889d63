/*
 * Keeps a text in step with an engine slider. Awake finds the slider and subscribes to its
 * changes, OnEnable writes the value it has now so that the text is right before the first change,
 * and OnDestroy unsubscribes. Both routes pass through the virtual UpdateValue, so an override
 * sees them both.
 */
#include "ui/lw_slider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

#include <cmath>

namespace Loomwork::UI {

void LwSlider::OnValidate()
{
    if (!slider) slider = gameObject().GetComponent<Engine::Slider>();
}

void LwSlider::Awake()
{
    OnValidate();
    if (!slider) {
        Engine::Log::Error(std::string(TypeName()) + " '" + gameObject().Path() + "' has no slider; it shows nothing");
        return;
    }
    // The listener holds a Ref and tests it, so a call that comes after this component is gone
    // does nothing.
    _changeListener = slider->onValueChanged.AddListener([self = Engine::Ref<LwSlider>(this)](float value) {
        if (self) self->UpdateValue(value);
    });
}

void LwSlider::OnEnable()
{
    if (slider) UpdateValue(slider->Value());
}

void LwSlider::OnDestroy()
{
    if (_changeListener && slider) slider->onValueChanged.RemoveListener(_changeListener);
    _changeListener = 0;
}

void LwSlider::UpdateValue(float newValue) { ShowValue(newValue); }

void LwSlider::ShowValue(float newValue)
{
    if (currentValueText && slider) currentValueText->text = PercentText(newValue, slider->maxValue);
}

std::string LwSlider::PercentText(float value, float maxValue)
{
    // A zero maximum would divide by zero; an unbounded percentage means nothing to the player.
    if (maxValue == 0 || !std::isfinite(value)) return "0%";
    // Halves round away from zero: 1 of 8 is 12.5 and shows "13%".
    return std::to_string(std::lround(double(value) / double(maxValue) * 100.0)) + "%";
}

} // namespace Loomwork::UI
