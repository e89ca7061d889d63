#pragma once
// The ask popup: the question's text and one button per answer, copied from a template button and
// coloured by the answer. It shows by playing every animation found beneath it when it was first
// activated, and hides by playing them backwards, joined, once an answer is chosen.

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "modules/animation/animate.h"
#include "modules/ask/question.h"

#include <functional>
#include <string>
#include <vector>

namespace Loomwork::Modules::AskSystem {

class AskPopup : public Engine::Component {
    KORVEND_COMPONENT(AskPopup)
public:
    Engine::Ref<Engine::Text> questionText;
    Engine::Ref<Engine::Button> answerButtonPrefab; // inside the popup; its copies become the answers

    void Describe(Engine::FieldVisitor& v) override
    {
        v("questionText", questionText)("answerButtonPrefab", answerButtonPrefab);
    }

    // Collects the animations and hides the template, on the first activation.
    void Awake() override;

    // Shows `question`, replacing the buttons of any earlier one. A click on an answer runs the
    // answer's action, then `onAnswer` with it, then hides the popup.
    void Ask(const Question& question, std::function<void(const QuestionAnswer&)> onAnswer);

    // The question's text while the popup is on screen; empty otherwise.
    std::string ShownText() const;
    // The answer buttons of the current question, in order.
    std::vector<Engine::Button*> AnswerButtons() const;

private:
    void Answered(const QuestionAnswer& answer, const std::function<void(const QuestionAnswer&)>& onAnswer);
    void Hide();

    std::vector<Engine::Ref<Engine::Button>> _buttons;
    // A hide still playing; a new question stops it, or it would close the new one when it ends.
    Engine::Tween _hiding;
    std::vector<Engine::Ref<AnimationSystem::IAnimate>> _animates;
};

} // namespace Loomwork::Modules::AskSystem
