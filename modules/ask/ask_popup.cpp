/*
 * Builds one button per answer and carries a click back to the asker. Ask stops a hide still in
 * progress, activates the object, plays the animations collected by Awake and rebuilds the
 * buttons. A click goes through Answered to Hide, and the object is deactivated when the joined
 * reverse sequence completes. `_hiding` ties the two ends together: it is stored by Hide and
 * killed by the next Ask.
 */
#include "modules/ask/ask_popup.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/image.h"
#include "modules/animation/joined_plays.h"

namespace Loomwork::Modules::AskSystem {
namespace {

// The image a button shows: its target graphic, or the image on its object.
Engine::Image* ButtonImage(Engine::Button& button)
{
    // A target graphic of another type fails the cast and falls through to the image on the
    // button's object.
    if (auto* image = dynamic_cast<Engine::Image*>(button.targetGraphic.Get())) return image;
    return button.gameObject().GetComponent<Engine::Image>();
}

} // namespace

void AskPopup::Awake()
{
    if (Engine::Button* prefab = answerButtonPrefab.Get()) prefab->gameObject().SetActive(false);
    for (auto* animate : gameObject().GetComponentsInChildren<AnimationSystem::IAnimate>())
        _animates.emplace_back(animate);
}

void AskPopup::Ask(const Question& question, std::function<void(const QuestionAnswer&)> onAnswer)
{
    _hiding.Kill();
    // Activation comes before the loop because the first one runs Awake, which fills `_animates`;
    // in the other order the first question would appear without its animations.
    gameObject().SetActive(true);
    for (const auto& animate : _animates)
        if (auto* a = animate.Get()) a->Animate();

    for (const auto& button : _buttons)
        if (button) runtime().Destroy(&button->gameObject());
    _buttons.clear();

    if (Engine::Text* text = questionText.Get()) text->text = question.Text();
    else
        Engine::Log::Error("AskPopup '" + gameObject().Path() +
                           "': questionText is not set; the question is not shown");

    Engine::Button* prefab = answerButtonPrefab.Get();
    if (!prefab) {
        if (!question.QuestionAnswers().empty())
            Engine::Log::Error("AskPopup '" + gameObject().Path() +
                               "': answerButtonPrefab is not set; no answer can be shown");
        return;
    }
    // The listeners share one callable, so the callback and its captures are not copied for each
    // answer.
    auto shared = std::make_shared<std::function<void(const QuestionAnswer&)>>(std::move(onAnswer));
    for (const QuestionAnswer& answer : question.QuestionAnswers()) {
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), prefab->transform().parent());
        // The template has been inactive since Awake, so its copy is switched on explicitly.
        copy->SetActive(true);
        auto* button = copy->GetComponent<Engine::Button>();
        if (!button) continue; // the copier already said which component it could not make
        if (Engine::Image* image = ButtonImage(*button)) image->color = answer.Color();
        _buttons.emplace_back(button);
        if (auto* label = copy->GetComponentInChildren<Engine::Text>()) label->text = answer.Answer();
        // `answer` is captured by value because the question belongs to the caller and may be gone
        // when the click comes.
        button->onClick.AddListener([this, answer, shared] { Answered(answer, *shared); });
    }
}

void AskPopup::Answered(const QuestionAnswer& answer, const std::function<void(const QuestionAnswer&)>& onAnswer)
{
    // The answer's action runs before `onAnswer`, so under AskManager it still sees IsAsking true
    // and any frozen time.
    answer.Select();
    if (onAnswer) onAnswer(answer);
    // The hide sequence runs on scaled time, so it relies on the callback having restored a time
    // scale that AskManager froze.
    Hide();
}

void AskPopup::Hide()
{
    // With no animations to play, the popup closes at once instead of waiting for a sequence to
    // complete.
    if (_animates.empty()) {
        gameObject().SetActive(false);
        return;
    }
    // The sequence keeps the library's default time mode.
    _hiding = AnimationSystem::JoinPlays(runtime().Service<Engine::Tweens>(), _animates,
                                         AnimationSystem::PlayDirection::Reverse)
                  .OnComplete([self = Engine::Ref<AskPopup>(this)] {
                      if (self) self->gameObject().SetActive(false);
                  });
}

std::string AskPopup::ShownText() const
{
    Engine::Text* text = questionText.Get();
    // The text component keeps the last question after a hide, so activity decides. During the
    // hide animation the object is still active and the text is still returned.
    return text && gameObject().activeInHierarchy() ? text->text : std::string();
}

std::vector<Engine::Button*> AskPopup::AnswerButtons() const
{
    std::vector<Engine::Button*> out;
    for (const auto& button : _buttons)
        if (button) out.push_back(button.Get());
    return out;
}

} // namespace Loomwork::Modules::AskSystem
