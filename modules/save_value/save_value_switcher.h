#pragma once
// A switcher bound to a boolean saved value. Each enable shows the saved value at once and writes
// it back (so it is saved at the next save, marked changed); while enabled it follows changes of
// the saved value made elsewhere, and a change made after it was disabled is shown at the next enable.

#include "modules/save_value/save_value_bool.h"
#include "ui/switcher.h"

#include <memory>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueSwitcher : public UI::Switcher {
    KORVEND_COMPONENT(SaveValueSwitcher)
public:
    std::shared_ptr<SaveValueBool> saveValueBool;

    void Describe(Engine::FieldVisitor& v) override
    {
        Switcher::Describe(v);
        v("saveValueBool", saveValueBool);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Shows the saved value; the argument is not used.
    void Setup(bool value) override;
    // Writes the saved value first; its change announcement moves the handle.
    void SetValue(bool newValue, bool force) override;
    // Reads the saved value (not the argument) and moves the handle to it.
    void OnSaveValueChanged(bool newValue);

private:
    int _subscription = 0;
};

} // namespace Loomwork::Modules::SaveValueSystem
