#pragma once
// A button that runs one game or test action (ActionButtonType) after its own click.

#include "ui/action_button_type.h"
#include "ui/simple_button.h"

namespace Loomwork::UI {

class ActionButton : public SimpleButton {
    KORVEND_COMPONENT(ActionButton)
public:
    ActionButtonType type = ActionButtonType::None;

    void Describe(Engine::FieldVisitor& v) override;

    // "Action Button -> <type>"
    std::string GetButtonName() const override;
    void Click() override;
};

} // namespace Loomwork::UI
