/*
 * Keeps a switcher and a saved bool equal. SetValue writes the saved value, whose announcement
 * returns through the subscription made in OnEnable and updates the switcher.
 */
#include "modules/save_value/save_value_switcher.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace Loomwork::Modules::SaveValueSystem {

void SaveValueSwitcher::Awake()
{
    Switcher::Awake();
    if (!saveValueBool)
        Engine::Log::Error("SaveValueSwitcher '" + gameObject().Path() +
                           "' has no saveValueBool; it works as a plain switcher and saves nothing");
}

void SaveValueSwitcher::OnEnable()
{
    // Subscribed before Setup, so the write-back made there is already heard.
    if (saveValueBool)
        _subscription = saveValueBool->OnValueChanged.Add([this](bool value) { OnSaveValueChanged(value); });
    Setup(initValue);
}

void SaveValueSwitcher::OnDisable()
{
    if (_subscription && saveValueBool) saveValueBool->OnValueChanged.Remove(_subscription);
    // Zero stands for no subscription, so a repeated disable removes nothing.
    _subscription = 0;
}

void SaveValueSwitcher::Setup(bool value)
{
    if (!saveValueBool) {
        Switcher::Setup(value);
        return;
    }
    SetValue(saveValueBool->CurrentValue(), true);
}

void SaveValueSwitcher::SetValue(bool newValue, bool force)
{
    if (!saveValueBool) {
        Switcher::SetValue(newValue, force);
        return;
    }
    // Setup forces its call, so each enable refreshes the display even when the state already
    // matches.
    if (!force && newValue == IsOn()) return;
    saveValueBool->SetValue(newValue);
    // Needed when SetValue runs while disabled, because no announcement is heard then.
    StoreValue(newValue);
    UpdateUI(force);
}

void SaveValueSwitcher::OnSaveValueChanged(bool)
{
    StoreValue(saveValueBool->CurrentValue());
    UpdateUI(false);
}

} // namespace Loomwork::Modules::SaveValueSystem
