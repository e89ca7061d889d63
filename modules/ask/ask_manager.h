#pragma once
// Raises the ask popup: one question at a time, no queue. A question asked while another is shown
// is dropped, or replaces it when forced. It can freeze the game's time until it is answered.
//
//   AskManager::Instance->Ask(question, /*freezeTime*/ true, /*force*/ false);

#include "core/setup.h"
#include "engine/core/component.h"
#include "modules/ask/ask_popup.h"
#include "modules/ask/question.h"

namespace Loomwork::Modules::AskSystem {

class AskManager : public Engine::Component, public Core::ISetup {
    KORVEND_COMPONENT(AskManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<AskManager> Instance;

    Engine::Ref<AskPopup> askPopup;

    void Describe(Engine::FieldVisitor& v) override { v("askPopup", askPopup); }

    // Takes Instance and hides the popup.
    void Setup(Core::LoomworkManager& manager) override;

    // With `freezeTime` the time scale is 0 until an answer sets it to 1 (the game itself is not
    // paused). Without `force`, nothing happens while a question is shown.
    void Ask(const Question& question, bool freezeTime, bool force);
    bool IsAsking() const { return _isAsking; }
    // The text of the question on screen; empty when the popup is hidden.
    std::string ShownText() const;

    void OnDestroy() override;

private:
    bool _isAsking = false;
};

} // namespace Loomwork::Modules::AskSystem
