// The popups as the framework's scene authors them, reached through touches: hidden and letting
// touches through at boot, a frozen question answered by a tap, a notification swiped away, and
// the report's popups section.

#include "support/framework_fixture.h"

#include "core/framework_types.h"
#include "engine/content/content_settings.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/input/input.h"
#include "engine/platform/engine_types.h"
#include "engine/platform/report_sections.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "modules/ask/ask_manager.h"
#include "modules/notification/notification_manager.h"
#include "modules/wallet/wallets_manager.h"
#include "ui/action_button.h"

#include <cstdlib>

namespace Loomwork::Modules::AskSystem {
namespace {

using NotificationSystem::NotificationIconType;
using NotificationSystem::NotificationManager;

// Boots the framework's own Splash scene, so the tests meet the managers and popups as that scene
// authors them and build no popup by hand. Events pushed into the input queue take effect only as
// frames are stepped, which is why each push below is followed by a step.
class ShippedPopupsTest : public Loomwork::Testing::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The last argument, 0, keeps a driver already set in the environment. SDL's dummy driver
        // opens no window, so the test can run without a display.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_TRUE(runtime().Service<Engine::Renderer>().UseSoftwareTarget(540, 960));
        Engine::SetupEngine(runtime());
        Core::RegisterFrameworkTypes(runtime().Service<Engine::TypeRegistry>());
        runtime().Service<Engine::ContentSettings>().EnsureLoaded();
        // The splash goes on to load the game's scene, whose game types this program lacks; the
        // popups survive that load like every framework manager.
        ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Splash"), nullptr);
        StepFrames(2);
        // A fatal failure in SetUp keeps the test body from running, so the bodies use both
        // instances and `popups` without checking them again.
        ASSERT_TRUE(AskManager::Instance);
        ASSERT_TRUE(NotificationManager::Instance);
        popups = runtime().Find("Popups");
        ASSERT_TRUE(popups);
    }

    // Found by name in SetUp and not owned here; InPopups measures every hit against its
    // hierarchy.
    Engine::GameObject* popups = nullptr;

    // A null hit, where the ray met nothing, counts as outside the popups just like a hit on other
    // UI.
    bool InPopups(Engine::GameObject* hit) const { return hit && hit->transform().IsChildOf(popups->transform()); }
    Engine::GameObject* HitAt(Engine::Vec2 at) { return runtime().Service<Engine::UiSystem>().Raycast(at); }
    // Each call fills a fresh report, so a test sees the state of that moment. Indexing a mutable
    // json adds a missing key as null, so a section nobody filled would read as null rather than
    // throw.
    nlohmann::json Report()
    {
        nlohmann::json report;
        runtime().Service<Engine::ReportSections>().Fill(report);
        return report["popups"];
    }
    // The object must carry a RectTransform, as the result of GetComponent is used unchecked.
    static Engine::Vec2 Centre(const Engine::GameObject& object)
    {
        Engine::Rect r = object.GetComponent<Engine::RectTransform>()->ScreenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Push(const Engine::InputEvent& e) { runtime().Service<Engine::Input>().Push(e); }
    // Down and up go in separate frames at the same point, so the press has been handled before
    // the release arrives and no movement turns it into a drag.
    void Tap(Engine::Vec2 at)
    {
        Push(Engine::InputEvent::PointerDown(0, at));
        StepFrames(1);
        Push(Engine::InputEvent::PointerUp(0, at));
        StepFrames(1);
    }
    // An action button of `type` in the middle of a canvas of its own, below the popups; it
    // outlives the splash's load of the next scene.
    Engine::GameObject* ActionButtonOn(UI::ActionButtonType type)
    {
        Engine::GameObject* canvas = Create("Test Canvas");
        runtime().DontDestroyOnLoad(canvas);
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::RectTransform>();
        Engine::GameObject* object = Create("Test Button", canvas);
        object->AddComponent<Engine::RectTransform>()->sizeDelta = {300, 120};
        object->AddComponent<Engine::Image>();
        object->AddComponent<Engine::Button>();
        object->AddComponent<UI::ActionButton>()->type = type;
        // A frame passes with the type already set, so the first tap meets a button that has been
        // through an update.
        StepFrames(1);
        return object;
    }
    // Finds a button by its visible text and gives null when none matches, so callers assert on
    // the result. Every answer button needs a Text on it or below it.
    Engine::Button* Answer(const std::string& label)
    {
        for (Engine::Button* b : AskManager::Instance->askPopup->AnswerButtons())
            if (b->gameObject().GetComponentInChildren<Engine::Text>()->text == label) return b;
        return nullptr;
    }
    // Steps one frame whether or not a picture was asked for, so a test's timing does not depend
    // on the environment variable.
    void Picture(const char* name)
    {
        // KORVEND_POPUP_PICTURES=folder keeps pictures of the popups to look at.
        if (const char* dir = std::getenv("KORVEND_POPUP_PICTURES"))
            runtime().Service<Engine::Renderer>().RequestScreenshot(std::string(dir) + "/" + name + ".png");
        StepFrames(1);
    }
};

TEST_F(ShippedPopupsTest, HiddenPopupsLetEveryTouchThroughAndTheReportShowsNone)
{
    for (float x : {30.0f, 270.0f, 510.0f})
        for (float y : {30.0f, 480.0f, 900.0f, 930.0f}) EXPECT_FALSE(InPopups(HitAt({x, y}))) << x << ", " << y;
    // Comparing the whole object proves that both keys are present and null, which reading one key
    // through Report could not tell from a missing section.
    EXPECT_EQ(Report(), (nlohmann::json{{"question", nullptr}, {"notification", nullptr}}));
    for (const Engine::LogLine& line : log().Lines())
        EXPECT_EQ(line.text.find("Popups/"), std::string::npos) << line.text;
}

TEST_F(ShippedPopupsTest, AFrozenQuestionIsAnsweredByATapOnItsColouredButton)
{
    std::string chosen;
    Question question("Watch an ad for 250 diamonds?",
                      {QuestionAnswer("YES!", {0.25f, 0.7f, 0.35f, 1}, [&] { chosen = "yes"; }),
                       QuestionAnswer("NO!", {0.85f, 0.3f, 0.3f, 1}, [&] { chosen = "no"; })});
    AskManager::Instance->Ask(question, true, false);
    // The fade and the pop take 0.2 s each on real time, so 0.6 s covers both even one after the
    // other, although timeScale is 0 meanwhile.
    StepSeconds(0.6f);
    EXPECT_EQ(runtime().time().timeScale, 0);
    EXPECT_EQ(Report()["question"], "Watch an ad for 250 diamonds?");
    Picture("ask");

    Engine::Button* yes = nullptr;
    for (Engine::Button* b : AskManager::Instance->askPopup->AnswerButtons())
        if (b->gameObject().GetComponentInChildren<Engine::Text>()->text == "YES!") yes = b;
    ASSERT_TRUE(yes);
    // The hit must be the button object itself: neither its label nor anything lying over it may
    // take the touch.
    EXPECT_EQ(HitAt(Centre(yes->gameObject())), &yes->gameObject());
    Push(Engine::InputEvent::PointerDown(0, Centre(yes->gameObject())));
    StepFrames(1);
    Push(Engine::InputEvent::PointerUp(0, Centre(yes->gameObject())));
    StepFrames(1);
    // The callback has run and time flows again as soon as the release is handled, before the
    // popup has had time to close.
    EXPECT_EQ(chosen, "yes");
    EXPECT_EQ(runtime().time().timeScale, 1);
    StepSeconds(0.6f);
    EXPECT_FALSE(AskManager::Instance->askPopup->gameObject().activeInHierarchy());
    EXPECT_EQ(Report()["question"], nullptr);
}

TEST_F(ShippedPopupsTest, ANotificationIsShownWithItsIconAndSwipedAway)
{
    NotificationManager::Instance->Notify("Achievement unlocked: first merge", 3, NotificationIconType::Idle, true);
    StepSeconds(0.5f);
    Picture("notification");
    // This comes half a second after the first notification and is the one reported half a second
    // later, so it takes the first one's place instead of queueing behind it.
    NotificationManager::Instance->Notify("No Money", 3, NotificationIconType::Warning, true);
    StepSeconds(0.5f);
    Picture("warning");
    EXPECT_EQ(Report()["notification"], "No Money");

    Engine::GameObject& popup = NotificationManager::Instance->notificationPopup->gameObject();
    // Kept by value before the swipe, because the same spot is probed again at the end, when the
    // popup is gone.
    const Engine::Vec2 at = Centre(popup);
    EXPECT_TRUE(InPopups(HitAt(at)));
    Push(Engine::InputEvent::PointerDown(0, at));
    StepFrames(1);
    // The 40 pixel move gets a frame between press and release, so the popup sees a drag and not
    // just a release elsewhere.
    Push(Engine::InputEvent::PointerMove(0, at + Engine::Vec2{0, 40}));
    StepFrames(1);
    Push(Engine::InputEvent::PointerUp(0, at + Engine::Vec2{0, 40}));
    StepSeconds(0.5f);
    // Only about a second has passed since "No Money" was sent, well short of the 3 given to
    // Notify, so the swipe hid it and not the end of its time.
    EXPECT_FALSE(popup.activeInHierarchy());
    EXPECT_FALSE(NotificationManager::Instance->IsNotifying());
    EXPECT_FALSE(InPopups(HitAt(at)));
}

TEST_F(ShippedPopupsTest, TheTestQuestionPaysDiamondsForYesAndOnlyLogsForNo)
{
    std::shared_ptr<WalletSystem::Wallet> diamond;
    ASSERT_TRUE(WalletSystem::WalletsManager::Instance->TryGetWallet("Diamond", diamond));
    const int before = diamond->CurrentAmount();
    Engine::GameObject* button = ActionButtonOn(UI::ActionButtonType::TestAsk);

    struct Case {
        const char* answer;
        int diamonds;
        const char* line;
        const char* notLine;
    };
    for (const Case& c :
         {Case{"YES!", 250, "Answer is Yes", "Answer is No"}, Case{"NO!", 0, "Answer is No", "Answer is Yes"}}) {
        SCOPED_TRACE(c.answer);
        // Without this, "Answer is Yes" from the first round would still be in the log and fail
        // the second round's check for the unwanted line.
        log().Clear();
        // Taken anew each round, so YES! must add 250 and NO! must add 0, whatever the wallet
        // held; `before` spans both rounds.
        const int start = diamond->CurrentAmount();
        Tap(Centre(*button));
        StepSeconds(0.6f);
        EXPECT_EQ(Report()["question"], "Would you like to watch an Ad for 250 Diamonds?");
        EXPECT_EQ(runtime().time().timeScale, 0) << "the test question freezes time";
        Engine::Button* answer = Answer(c.answer);
        ASSERT_TRUE(answer);
        Tap(Centre(answer->gameObject()));
        EXPECT_EQ(diamond->CurrentAmount() - start, c.diamonds);
        EXPECT_TRUE(log().Contains(c.line));
        EXPECT_FALSE(log().Contains(c.notLine));
        EXPECT_EQ(runtime().time().timeScale, 1);
        // The question has to be gone before the next round taps the same button, which lies below
        // the popups.
        StepSeconds(0.6f);
        EXPECT_EQ(Report()["question"], nullptr);
    }
    EXPECT_EQ(diamond->CurrentAmount(), before + 250);
}

TEST_F(ShippedPopupsTest, TheTestNotificationShowsItsTextForTwoSeconds)
{
    Engine::GameObject* button = ActionButtonOn(UI::ActionButtonType::TestNotification);
    Tap(Centre(*button));
    StepSeconds(1);
    EXPECT_EQ(Report()["notification"], "This is a new Notification from Test Button");
    // Four seconds after the tap in all, which leaves two beyond the display time for the
    // notification to hide.
    StepSeconds(3);
    EXPECT_EQ(Report()["notification"], nullptr);
}

} // namespace
} // namespace Loomwork::Modules::AskSystem
