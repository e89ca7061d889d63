#pragma once
// A slider 800 canvas units wide across the screen's middle, with a text for its percentage.

#include "ui_fixture.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace Loomwork::UI::Testing {

class SliderTest : public UiFrameworkTest {
protected:
    // `author` sets fields of the engine slider and of T before they are created and enabled.
    template <class T, class F>
    T* CreateSlider(F&& author)
    {
        Engine::RectTransform* rect = Element("Slider", nullptr, {}, {800, 80});
        rect->gameObject().SetActive(false);
        rect->gameObject().AddComponent<Engine::Image>();
        slider = rect->gameObject().AddComponent<Engine::Slider>();
        label = Element("Value", nullptr, {0, 200})->gameObject().AddComponent<Engine::Text>();
        auto* control = rect->gameObject().AddComponent<T>();
        control->currentValueText = label;
        author(*slider, *control);
        rect->gameObject().SetActive(true);
        return control;
    }
    // The screen pixel at `fraction` of the slider's width from its left end.
    static Engine::Vec2 Along(float fraction) { return Screen({-400 + 800 * fraction, 0}); }

    Engine::Slider* slider = nullptr;
    Engine::Text* label = nullptr;
};

} // namespace Loomwork::UI::Testing
