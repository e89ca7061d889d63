// The notification popup through the manager and real pointer input: its timeline, icons, a
// second notification with and without force, swipes, taps, and a notification during a pause.

#include "modules/ask/popup_fixture.h"

#include "modules/notification/notification_manager.h"

namespace Loomwork::Modules::NotificationSystem {
namespace {

using Engine::Color;
using Engine::Vec2;

// Differs from the black of the second idle entry and from the clear colour of an empty image, so
// a match proves that the first entry was used.
const Color Teal{0.1f, 0.6f, 0.6f, 1};

// Fixture with a manager and its popup on a popup canvas. Tests send notifications through the
// manager, move time on with StepSeconds and read the result from the popup's visibility, alpha
// and text. A notification takes ItemSeconds to show, then its own duration, then ItemSeconds to
// hide; the times in the tests are sums of these three parts.
class NotificationPopupTest : public Loomwork::Testing::PopupTest {
protected:
    NotificationManager* manager = nullptr;
    NotificationPopup* popup = nullptr;
    Engine::GameObject* panel = nullptr;
    Engine::Text* mark = nullptr;

    void SetUp() override
    {
        PopupTest::SetUp();
        CreatePopupRoot([this](Engine::GameObject& canvas) {
            Engine::GameObject* holder = &Element("Notification", canvas, {}, {}, true)->gameObject();
            manager = holder->AddComponent<NotificationManager>();
            popup = PopupBody("Notification Popup", *holder, {0, 760}, {900, 180}, &panel)
                        ->AddComponent<NotificationPopup>();
            popup->text = Element("Text", *panel, {60, 0}, {700, 140})->gameObject().AddComponent<Engine::Text>();
            // The authored size of 10 by 10 is neither 96 by 96 nor zero, so the sizes checked
            // later must have been set by the popup.
            Engine::RectTransform* icon = Element("Icon", *panel, {-360, 0}, {10, 10});
            popup->iconImage = icon->gameObject().AddComponent<Engine::Image>();
            mark = Element("Mark", icon->gameObject(), {}, {}, true)->gameObject().AddComponent<Engine::Text>();
            IconSprite idle{Engine::SpriteShape::Circle, "", Teal, {96, 96}, "i", Color::White()};
            IconSprite later{Engine::SpriteShape::Square, "", Color::Black(), {10, 10}, "?", Color::White()};
            // Two entries share the idle type and the warning type has none, which covers both a
            // duplicate and a missing icon.
            manager->icons = {{NotificationIconType::Idle, idle}, {NotificationIconType::Idle, later}};
            manager->notificationPopup = popup;
        });
    }

    // Also false when a parent is inactive, not just when the popup's own object is.
    bool Shown() const { return popup->gameObject().activeInHierarchy(); }
    float Alpha() const { return popup->gameObject().GetComponent<Engine::CanvasGroup>()->alpha; }
    Vec2 PanelCentre() const { return Centre(*panel->GetComponent<Engine::RectTransform>()); }
};

TEST_F(NotificationPopupTest, ItShowsForItsDurationOfRealTimeBetweenItsShowAndItsHide)
{
    EXPECT_FALSE(Shown()); // hidden by the set-up
    // Set before Notify, because the log line checked below is written during that call.
    Core::LoomworkManager::SetDebugFlags(true, false);
    manager->Notify("Hello", 1, NotificationIconType::Idle, false);
    EXPECT_TRUE(manager->IsNotifying());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->text->text, "Hello");
    EXPECT_TRUE(log().Contains("Notification => <color=White>Hello</color>"));

    // The hide is due at ItemSeconds + 1, so this stops 0.05 s short of it, with the popup fully
    // shown.
    StepSeconds(ItemSeconds + 0.95f);
    EXPECT_EQ(Alpha(), 1);
    EXPECT_EQ(panel->transform().localScale(), (Engine::Vec3{1, 1, 1}));
    StepSeconds(0.15f); // into the hide
    EXPECT_LT(Alpha(), 1);
    // The manager counts as busy until the hide has finished, not just until the duration is over.
    EXPECT_TRUE(manager->IsNotifying());
    // Since Notify, two ItemSeconds and 1.1 s have now passed, which is 0.1 s beyond the end of
    // the hide.
    StepSeconds(ItemSeconds);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(manager->IsNotifying());
}

TEST_F(NotificationPopupTest, TheFirstIconOfATypeIsShownAndATypeWithoutOneShowsAnEmptyImage)
{
    struct Case {
        NotificationIconType type;
        Color color;
        Vec2 size;
        const char* mark;
    } cases[] = {{NotificationIconType::Idle, Teal, {96, 96}, "i"},
                 {NotificationIconType::Warning, Color::Clear(), {0, 0}, ""}};
    for (const Case& c : cases) {
        // No time passes between the two cases, so the first notification is still up and an
        // unforced second one would be dropped.
        manager->Notify("Icon", 1, c.type, true);
        Engine::Image& image = *popup->iconImage;
        EXPECT_EQ(image.color, c.color);
        EXPECT_EQ(image.rectTransform()->size(), c.size);
        EXPECT_EQ(mark->text, c.mark);
    }
}

TEST_F(NotificationPopupTest, ASecondNotificationIsDroppedForGoodUnlessForcedAndThenRestartsTheShowAtOnce)
{
    for (bool force : {false, true}) {
        manager->Notify("One", 1.5f, NotificationIconType::Idle, false);
        StepSeconds(0.5f);
        manager->Notify("Two", 0.3f, NotificationIconType::Idle, force);
        EXPECT_EQ(popup->text->text, force ? "Two" : "One");
        if (force) {
            EXPECT_EQ(Alpha(), 0); // the show plays again from its start
            // About 0.9 s plus both animations have passed since the first call, while its own 1.5
            // s wait would have kept the popup up for longer.
            StepSeconds(ItemSeconds + 0.3f + ItemSeconds + 0.1f);
            EXPECT_FALSE(Shown()); // the first one's remaining wait was abandoned
            EXPECT_FALSE(manager->IsNotifying());
        } else {
            // ItemSeconds + 2.1 s have now passed since the first call. That covers its show, 1.5
            // s wait and hide as long as ItemSeconds is below 0.6.
            StepSeconds(1.5f + ItemSeconds + 0.1f);
            EXPECT_FALSE(Shown());
            StepSeconds(2);
            EXPECT_FALSE(Shown()); // and never shown later
        }
    }
}

TEST_F(NotificationPopupTest, OnlyAnUpwardSwipeOfMoreThanTwentyPixelsDismissesIt)
{
    struct Case {
        Vec2 move;
        bool dismisses;
    } cases[] = {{{0, 21}, true}, {{0, 20}, false}, {{0, -80}, false}, {{80, 0}, false}, {{8, 40}, true}};
    for (const Case& c : cases) {
        // Forced, because after a case that does not dismiss, the previous notification is still
        // showing. The 5 s duration keeps the normal hide out of the checks.
        manager->Notify("Swipe me", 5, NotificationIconType::Idle, true);
        // Waits out the show, so the panel is at rest when its centre is taken for the press.
        StepSeconds(ItemSeconds + 0.05f);
        const Vec2 at = PanelCentre();
        Press(at);
        MoveTo(at + c.move);
        Release(at + c.move);
        EXPECT_TRUE(manager->IsNotifying()) << c.move.x << ", " << c.move.y; // a dismissal still hides first
        StepSeconds(ItemSeconds + 0.05f);
        EXPECT_EQ(Shown(), !c.dismisses) << c.move.x << ", " << c.move.y;
        EXPECT_EQ(manager->IsNotifying(), !c.dismisses) << c.move.x << ", " << c.move.y;
        if (!c.dismisses) {
            EXPECT_EQ(Alpha(), 1);
        }
    }
}

TEST_F(NotificationPopupTest, ATapDismissesItAndUnforcedNotificationsAreDroppedUntilItsHideEnds)
{
    manager->Notify("Tap me", 5, NotificationIconType::Idle, false);
    StepSeconds(ItemSeconds + 0.05f);
    Tap(PanelCentre());
    // The tap has started the hide, but the manager is still busy, so this one is lost and the old
    // text stays.
    manager->Notify("Too early", 5, NotificationIconType::Idle, false);
    EXPECT_EQ(popup->text->text, "Tap me");
    StepSeconds(ItemSeconds + 0.05f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(manager->IsNotifying());
    // The hide has ended, so an unforced notification is accepted again.
    manager->Notify("Now", 5, NotificationIconType::Idle, false);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(popup->text->text, "Now");
}

TEST_F(NotificationPopupTest, ShownDuringAPauseItsShowWaitsForTheGameToResume)
{
    runtime().time().timeScale = 0;
    manager->Notify("Paused", 1, NotificationIconType::Idle, false);
    // Three seconds exceed the 1 s duration, but the wait comes after the show, which cannot
    // advance, so none of it is used up.
    StepSeconds(3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Alpha(), 0); // the show sequence follows the scaled time
    EXPECT_TRUE(manager->IsNotifying());
    runtime().time().timeScale = 1;
    // The whole timeline still has to run from the moment of resuming, with 0.1 s to spare.
    StepSeconds(ItemSeconds + 1 + ItemSeconds + 0.1f);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(manager->IsNotifying());
}

} // namespace
} // namespace Loomwork::Modules::NotificationSystem
