#pragma once
// A slider that shows its value as a whole percentage of its maximum ("26%" at 0.257 of 1). The
// minimum is not subtracted: from 0.5 to 1, the value 0.5 shows "50%".

#include "engine/core/component.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <string>

namespace Loomwork::UI {

class LwSlider : public Engine::Component {
    KORVEND_COMPONENT(LwSlider)
public:
    Engine::Ref<Engine::Slider> slider;         // the one on this object when none is set
    Engine::Ref<Engine::Text> currentValueText; // may be empty

    void Describe(Engine::FieldVisitor& v) override { v("slider", slider)("currentValueText", currentValueText); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Follows every change of the slider's value.
    virtual void UpdateValue(float newValue);

    // "<value / maximum * 100, rounded>%"; "0%" for a maximum of 0.
    static std::string PercentText(float value, float maxValue);

protected:
    // The authoring step, applied when the slider is created.
    virtual void OnValidate();
    void ShowValue(float newValue);

private:
    int _changeListener = 0;
};

} // namespace Loomwork::UI
