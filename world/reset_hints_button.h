#pragma once
// The settings' button that teaches the game again: it clears the saved "done" of every hint it
// lists, so the hints come back in play.

#include "modules/save_value/save_value_bool.h"
#include "ui/simple_button.h"

#include <memory>
#include <vector>

namespace Korvend::World {

class ResetHintsButton : public Loomwork::UI::SimpleButton {
    KORVEND_COMPONENT(ResetHintsButton)
public:
    std::vector<std::shared_ptr<Loomwork::Modules::SaveValueSystem::SaveValueBool>> hints;

    void Describe(Engine::FieldVisitor& v) override
    {
        SimpleButton::Describe(v);
        v("hints", hints);
    }

    std::string GetButtonName() const override { return "Reset Hints Button"; }
    void Click() override;
};

} // namespace Korvend::World
