// A completed achievement on screen: the root manager sets up the achievements and the
// notification popup, and the notice shows the description for 2 s with the Idle icon, over a
// notice already showing; the root's save keeps the completion.

#include "modules/achievement/achievement_manager.h"
#include "modules/achievement/achievements_notification.h"
#include "modules/achievement/jump_achievement.h"

#include "modules/ask/popup_fixture.h"
#include "modules/notification/notification_manager.h"

namespace Loomwork::Modules::AchievementSystem {
namespace {

using NotificationSystem::NotificationIconType;
using NotificationSystem::NotificationManager;
using NotificationSystem::NotificationPopup;

// The Idle icon alone carries this tint and the Warning icon is black, so the colour of the
// popup's image tells which icon was picked.
const Engine::Color Teal{0.1f, 0.6f, 0.6f, 1};

// Fills the inherited fields from its constructor arguments, so a test can build a ready
// achievement in one expression.
struct AuthoredJump : JumpAchievement {
    AuthoredJump(std::string name, std::string text, int count)
    {
        achievementName = std::move(name);
        description = std::move(text);
        jumpCount = count;
    }
};

class AchievementsNotificationTest : public Testing::PopupTest {
protected:
    std::shared_ptr<AuthoredJump> jumper = std::make_shared<AuthoredJump>("Jumper", "Twenty jumps!", 20);
    // A count of 1 means a single AddJump completes it, and the line break in the text has to
    // reach the popup unchanged.
    std::shared_ptr<AuthoredJump> hopper = std::make_shared<AuthoredJump>("Hopper", "First hop!\nKeep going", 1);
    Core::LoomworkManager* root = nullptr;
    NotificationPopup* popup = nullptr;
    AchievementsNotification* notices = nullptr;

    void SetUp() override
    {
        PopupTest::SetUp();
        root = CreatePopupRoot([this](Engine::GameObject& canvas) {
            auto* achievements = Create("Achievements", &canvas)->AddComponent<AchievementManager>();
            // The fixture shares ownership of both achievements with the manager, so a jump added
            // through `jumper` or `hopper` acts on the object the manager holds.
            achievements->allAchievements = {jumper, hopper};
            notices = Create("Achievements Notification", &canvas)->AddComponent<AchievementsNotification>();

            Engine::GameObject* holder = &Element("Notification", canvas, {}, {}, true)->gameObject();
            auto* manager = holder->AddComponent<NotificationManager>();
            // PopupBody hands the inner panel back through this pointer, and the text and the icon
            // become children of that panel.
            Engine::GameObject* panel = nullptr;
            popup = PopupBody("Notification Popup", *holder, {0, 760}, {900, 180}, &panel)
                        ->AddComponent<NotificationPopup>();
            popup->text = Element("Text", *panel, {60, 0}, {700, 140})->gameObject().AddComponent<Engine::Text>();
            popup->iconImage = Element("Icon", *panel, {-360, 0}, {10, 10})->gameObject().AddComponent<Engine::Image>();
            using NotificationSystem::IconSprite;
            IconSprite idle{Engine::SpriteShape::Circle, "", Teal, {96, 96}, "i", Engine::Color::White()};
            IconSprite warning{Engine::SpriteShape::Circle, "", Engine::Color::Black(), {96, 96}, "!",
                               Engine::Color::White()};
            // Warning is listed first, so a lookup that merely took the first entry would show
            // black and fail the colour checks.
            manager->icons = {{NotificationIconType::Warning, warning}, {NotificationIconType::Idle, idle}};
            manager->notificationPopup = popup;
        });
    }

    bool Shown() const { return popup->gameObject().activeInHierarchy(); }
    std::string ShownText() const { return NotificationManager::Instance->ShownText(); }
    float Alpha() const { return popup->gameObject().GetComponent<Engine::CanvasGroup>()->alpha; }
};

TEST_F(AchievementsNotificationTest, TheTwentiethJumpShowsTheDescriptionForTwoSecondsWithTheIdleIcon)
{
    // One jump short of the twenty needed; the two frames after it give a premature notice time to
    // appear.
    for (int i = 0; i < 19; ++i) jumper->AddJump();
    StepFrames(2);
    EXPECT_FALSE(Shown());

    // No frame is stepped before the checks: the completing jump has to put the notice up within
    // the call.
    jumper->AddJump();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(ShownText(), "Twenty jumps!");
    EXPECT_EQ(popup->iconImage->color, Teal);
    // The show animation takes ItemSeconds and then the two-second hold begins, so this stops 0.05
    // s before the hold ends. The next step of 0.15 s lands 0.1 s into the hide.
    StepSeconds(ItemSeconds + 1.95f);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 1);
    StepSeconds(0.15f); // the hide has begun
    EXPECT_LT(Alpha(), 1);
    StepSeconds(ItemSeconds);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(NotificationManager::Instance->IsNotifying());

    // Jumps after the completion change nothing: no notice appears, and the saved count below is
    // still 20, not 23.
    for (int i = 0; i < 3; ++i) jumper->AddJump();
    EXPECT_FALSE(Shown()) << "no second notice";

    root->Save(); // as on a loss of focus or a quit
    EXPECT_TRUE(Save().GetBool("AchievementsKeyJumper"));
    EXPECT_EQ(Save().GetInt("JumpCount"), 20);
}

TEST_F(AchievementsNotificationTest, ALaterCompletionReplacesTheNoticeOnScreen)
{
    // Asks for five seconds, far longer than the achievement needs, so the Idle icon and the new
    // text can only come from a replacement.
    NotificationManager::Instance->Notify("Something else", 5, NotificationIconType::Warning, false);
    hopper->AddJump();
    EXPECT_EQ(ShownText(), "First hop!\nKeep going");
    EXPECT_EQ(popup->iconImage->color, Teal);
    // Leaves about one second of the first achievement's hold. If that timer survived the
    // replacement, the popup would be gone by the check after the next step.
    StepSeconds(ItemSeconds + 1.0f);
    for (int i = 0; i < 20; ++i) jumper->AddJump();
    EXPECT_EQ(ShownText(), "Twenty jumps!");
    StepSeconds(ItemSeconds + 1.9f);
    EXPECT_TRUE(Shown()) << "its own two seconds, from its own start";
    // Brings the time since the full show to 2.4 s, which leaves 0.4 s for the hide to finish.
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown());
}

TEST_F(AchievementsNotificationTest, WhileDisabledItShowsNothing)
{
    // With the object inactive the completion itself still counts, as IsAchieved shows; just the
    // notice is left out. Activating the object again makes later completions visible.
    notices->gameObject().SetActive(false);
    hopper->AddJump();
    EXPECT_TRUE(hopper->IsAchieved());
    EXPECT_FALSE(Shown());

    notices->gameObject().SetActive(true);
    for (int i = 0; i < 20; ++i) jumper->AddJump();
    EXPECT_EQ(ShownText(), "Twenty jumps!");
}

} // namespace
} // namespace Loomwork::Modules::AchievementSystem
