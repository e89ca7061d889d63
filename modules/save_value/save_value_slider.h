#pragma once
// A percentage slider bound to a float saved value: it takes the value's range once, when created,
// shows the saved value on every enable, and writes every change of the slider into the value.

#include "modules/save_value/save_value_float.h"
#include "ui/lw_slider.h"

#include <memory>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueSlider : public UI::LwSlider {
    KORVEND_COMPONENT(SaveValueSlider)
public:
    std::shared_ptr<SaveValueFloat> saveValueFloat;

    void Describe(Engine::FieldVisitor& v) override
    {
        LwSlider::Describe(v);
        v("saveValueFloat", saveValueFloat);
    }

    // The range is taken before the slider is followed, so clamping an authored value into it
    // never overwrites the saved value.
    void Awake() override;
    void OnEnable() override;
    void UpdateValue(float newValue) override;
};

} // namespace Loomwork::Modules::SaveValueSystem
