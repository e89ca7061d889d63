// The ask popup through taps on its answer buttons: answers, frozen time, a second question with
// and without force, a question without answers, and a question asked while the last one hides.

#include "popup_fixture.h"

#include "modules/ask/ask_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"

namespace Loomwork::Modules::AskSystem {
namespace {

using Engine::Color;

const Color Green{0.2f, 0.7f, 0.3f, 1};
const Color Red{0.8f, 0.2f, 0.2f, 1};

class AskPopupTest : public Loomwork::Testing::PopupTest {
protected:
    AskManager* manager = nullptr;
    AskPopup* popup = nullptr;
    Engine::Button* answerTemplate = nullptr;
    Engine::GameObject* panel = nullptr;
    // Labels of the answers whose actions ran, in order; a tap that ran two actions or the wrong
    // one would show here.
    std::vector<std::string> picked;

    void SetUp() override
    {
        PopupTest::SetUp();
        CreatePopupRoot([this](Engine::GameObject& canvas) {
            Engine::GameObject* holder = &Element("Ask", canvas, {}, {}, true)->gameObject();
            manager = holder->AddComponent<AskManager>();
            popup = PopupBody("Ask Popup", *holder, {}, {800, 600}, &panel)->AddComponent<AskPopup>();
            popup->questionText =
                Element("Question", *panel, {0, 150}, {700, 200})->gameObject().AddComponent<Engine::Text>();
            Engine::RectTransform* row = Element("Answers", *panel, {0, -150}, {700, 160});
            auto* layout = row->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
            layout->spacing = 40;
            layout->childAlignment = Engine::TextAnchor::MiddleCenter;
            // The template is a live button inside the row, not a separate asset, so the tests
            // check that it is hidden and leave it out of their counts.
            Engine::GameObject& button = Element("Answer", row->gameObject(), {}, {240, 140})->gameObject();
            button.AddComponent<Engine::Image>();
            answerTemplate = button.AddComponent<Engine::Button>();
            Element("Label", button, {}, {240, 140})->gameObject().AddComponent<Engine::Text>();
            popup->answerButtonPrefab = answerTemplate;
            manager->askPopup = popup;
        });
    }

    QuestionAnswer Answer(std::string label, Color color)
    {
        // The action keeps its own copy of the label but refers to the fixture through `this`, so
        // it must not run after the test has ended.
        return QuestionAnswer(label, color, [this, label] { picked.push_back(label); });
    }
    Question YesNo(std::string text) { return Question(std::move(text), {Answer("YES!", Green), Answer("NO!", Red)}); }

    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (Engine::Button* b : popup->AnswerButtons())
            out.push_back(b->gameObject().GetComponentInChildren<Engine::Text>()->text);
        return out;
    }
    // Taps the shown button labelled `label` once the show has played.
    void Choose(const std::string& label)
    {
        // Returns right after the tap, so the loop does not go on over a list of buttons that the
        // answer may have changed.
        for (Engine::Button* b : popup->AnswerButtons())
            if (b->gameObject().GetComponentInChildren<Engine::Text>()->text == label)
                return Tap(*b->gameObject().GetComponent<Engine::RectTransform>());
        // Records the failure without stopping the test, so the checks after a missed tap still
        // run and may fail too.
        ADD_FAILURE() << "no button " << label;
    }
    bool Shown() const { return popup->gameObject().activeInHierarchy(); }
};

TEST_F(AskPopupTest, AnAnswerRunsItsActionAndTheManagersThenTheReverseAnimationHidesThePopup)
{
    EXPECT_FALSE(Shown()); // hidden by the set-up
    // Switched on before the question is asked, for the sake of the two log lines checked in this
    // test.
    Core::LoomworkManager::SetDebugFlags(true, false);
    manager->Ask(YesNo("Ready?"), false, false);
    EXPECT_TRUE(manager->IsAsking());
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(log().Contains("Question => <color=White>Ready?</color>"));
    EXPECT_EQ(popup->questionText->text, "Ready?");
    EXPECT_FALSE(answerTemplate->gameObject().activeSelf());
    ASSERT_EQ(Labels(), (std::vector<std::string>{"YES!", "NO!"}));
    auto buttons = popup->AnswerButtons();
    EXPECT_EQ(buttons[0]->gameObject().GetComponent<Engine::Image>()->color, Green);
    EXPECT_EQ(buttons[1]->gameObject().GetComponent<Engine::Image>()->color, Red);
    // The hidden template keeps index 0 in the row, so "YES!" is at 1 and "NO!" at 2.
    EXPECT_EQ(buttons[1]->transform().GetSiblingIndex(), 2u); // after the template, in order

    StepSeconds(ItemSeconds);
    Choose("NO!");
    EXPECT_EQ(picked, std::vector<std::string>{"NO!"});
    // The question is over as soon as the answer is tapped, while the popup stays active until its
    // animation has run back.
    EXPECT_FALSE(manager->IsAsking());
    EXPECT_TRUE(log().Contains("Question => <color=White>Ready?</color> Answer => <color=White>NO!</color>"));
    EXPECT_TRUE(Shown()); // while it plays backwards
    // The extra 0.05 s is slack for frame rounding, so the check does not fall on the animation's
    // last frame.
    StepSeconds(ItemSeconds + 0.05f);
    EXPECT_FALSE(Shown());
}

TEST_F(AskPopupTest, AFrozenQuestionStopsTimeAtOnceAndAnyAnswerSetsTheTimeScaleToOne)
{
    // Starts from running, paused and half-speed time. An answer ends each at 1, so the earlier
    // scale is not restored.
    for (float before : {1.0f, 0.0f, 0.5f}) {
        runtime().time().timeScale = before;
        manager->Ask(YesNo("Freeze?"), true, false);
        // Read without stepping a frame: the call itself stops time.
        EXPECT_EQ(runtime().time().timeScale, 0) << before;
        StepSeconds(ItemSeconds); // the show plays on real time
        Choose("YES!");
        EXPECT_EQ(runtime().time().timeScale, 1) << before;
        StepSeconds(ItemSeconds + 0.05f);
        EXPECT_FALSE(Shown()) << before;
    }
}

TEST_F(AskPopupTest, AnUnfrozenQuestionAnsweredDuringAPauseHidesOnlyOnceTheGameResumes)
{
    runtime().time().timeScale = 0;
    manager->Ask(YesNo("Paused?"), false, false);
    // The show completes although scaled time stands still, so the button can be tapped during the
    // pause.
    StepSeconds(ItemSeconds);
    Choose("YES!");
    EXPECT_FALSE(manager->IsAsking());
    StepSeconds(1);
    EXPECT_TRUE(Shown()); // its hide follows the scaled time
    // A question that did not freeze time leaves the scale alone, so the pause outlasts the
    // answer.
    EXPECT_EQ(runtime().time().timeScale, 0);
    runtime().time().timeScale = 1;
    StepSeconds(ItemSeconds + 0.05f);
    EXPECT_FALSE(Shown());
}

TEST_F(AskPopupTest, ASecondQuestionIsDroppedUnlessForcedAndThenReplacesTheFirstsTextAndAnswers)
{
    for (bool force : {false, true}) {
        manager->Ask(YesNo("First"), false, true);
        StepSeconds(ItemSeconds);
        // Asked while the first question is still open; the last argument alone decides whether it
        // is dropped or takes over.
        manager->Ask(Question("Second", {Answer("Maybe", Red)}), false, force);
        StepSeconds(ItemSeconds); // a forced question plays the show again; the replaced buttons are gone
        EXPECT_EQ(popup->questionText->text, force ? "Second" : "First");
        const std::vector<std::string> shown =
            force ? std::vector<std::string>{"Maybe"} : std::vector<std::string>{"YES!", "NO!"};
        EXPECT_EQ(Labels(), shown);
        std::size_t buttonsInRow = 0;
        // Counts the buttons the runtime knows, not the popup's own list, so one left behind by
        // the replaced question would be found. Each comparison adds 1 for a button other than the
        // template.
        for (Engine::Button* b : runtime().FindObjectsOfType<Engine::Button>()) buttonsInRow += b != answerTemplate;
        EXPECT_EQ(buttonsInRow, force ? 1u : 2u) << force;
        picked.clear();
        // When the second question was dropped, the first one's button still has to run its own
        // action.
        Choose(force ? "Maybe" : "YES!");
        EXPECT_EQ(picked, std::vector<std::string>{force ? "Maybe" : "YES!"}) << force;
        // Lets the hide finish, so the next pass starts with a closed popup.
        StepSeconds(ItemSeconds + 0.05f);
    }
}

TEST_F(AskPopupTest, AQuestionWithoutAnswersShowsOnlyItsTextAndCannotBeClosed)
{
    manager->Ask(Question("Wait for it", {}), false, false);
    StepSeconds(ItemSeconds);
    EXPECT_TRUE(popup->AnswerButtons().empty());
    // Neither a tap on the panel nor one at a fixed point counts as an answer, so the question
    // stays open through the following second.
    Tap(*panel->GetComponent<Engine::RectTransform>());
    Tap(Engine::Vec2{20, 20});
    StepSeconds(1);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(manager->IsAsking());
    EXPECT_EQ(popup->questionText->text, "Wait for it");
}

TEST_F(AskPopupTest, AQuestionAskedWhileTheLastOneHidesStaysOnScreen)
{
    manager->Ask(YesNo("One"), false, false);
    StepSeconds(ItemSeconds);
    Choose("YES!");
    // Two frames are enough to start the hide but not to finish it, so the next question arrives
    // in the middle of it.
    StepFrames(2);
    // Accepted without force, because the first question stopped counting as asked when it was
    // answered.
    manager->Ask(YesNo("Two"), false, false);
    // Long enough for the interrupted hide to have run out; had it not been stopped, it would have
    // closed the popup under the new question.
    StepSeconds(ItemSeconds * 3);
    EXPECT_TRUE(Shown());
    // The full scale shows that the new show played to its end and that the old reverse play no
    // longer drives the panel.
    EXPECT_EQ(panel->transform().localScale(), (Engine::Vec3{1, 1, 1}));
    EXPECT_EQ(popup->questionText->text, "Two");
}

} // namespace
} // namespace Loomwork::Modules::AskSystem
