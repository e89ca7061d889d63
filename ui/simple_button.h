#pragma once
// The base of the framework's buttons: wires an engine UI button on the same object to an
// overridable Click, with an optional click sound and log line. A non-empty `text` is written into
// the first text element of the object or its descendants when the button is created.

#include "engine/core/component.h"
#include "engine/ui/button.h"

#include <string>

namespace Loomwork::UI {

class SimpleButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button; // the one on this object when none is set
    std::string text;
    bool clickSound = true;
    bool debugMode = false; // "Clicked on <object>", whatever the framework's debug mode

    void Describe(Engine::FieldVisitor& v) override
    {
        v("button", button)("text", text)("clickSound", clickSound)("debugMode", debugMode);
    }

    // A readable label for authoring tools.
    virtual std::string GetButtonName() const = 0;
    void Awake() override;
    // Runs on every click of the button; overrides call this first.
    virtual void Click();

    void OnDestroy() override;

protected:
    // The authoring step, applied when the button is created.
    virtual void OnValidate();

private:
    int _clickListener = 0;
};

} // namespace Loomwork::UI
