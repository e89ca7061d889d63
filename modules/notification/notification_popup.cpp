/*
 * Runs one notification as a coroutine: fill in the text and icon, play the animations forward,
 * wait, play them in reverse, then hide and tell the manager. A tap or swipe cuts this short
 * through ForceQuit, which plays its own hide. Both paths end in Done, which frees the manager for
 * the next notification.
 */
#include "modules/notification/notification_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "modules/animation/joined_plays.h"
#include "modules/notification/notification_manager.h"

namespace Loomwork::Modules::NotificationSystem {

using AnimationSystem::JoinPlays;
using AnimationSystem::PlayDirection;

void NotificationPopup::Awake()
{
    _notificationManager = gameObject().GetComponentInParent<NotificationManager>(true);
    for (auto* animate : gameObject().GetComponentsInChildren<AnimationSystem::IAnimate>())
        _animates.emplace_back(animate);
}

void NotificationPopup::Notify(const NotificationData& data, float duration)
{
    _isNotifying = true;
    // Activation comes first because Awake, which collects the animations, runs on the first one.
    gameObject().SetActive(true);
    // Both the old routine and its tween are stopped, otherwise the old show could reach Done and
    // hide the new notification.
    StopRoutine(_show);
    _playing.Kill();
    _show = StartRoutine(Show(data, duration));
}

// The data is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first wait.
Engine::Routine NotificationPopup::Show(NotificationData data, float duration)
{
    Display(data);
    if (!_animates.empty()) {
        // The show keeps the library's default time mode; the hide below runs on real time.
        Engine::Sequence show = JoinPlays(runtime().Service<Engine::Tweens>(), _animates, PlayDirection::Forward);
        _playing = show;
        co_await show;
    }
    co_await Engine::WaitForRealSeconds{duration};
    if (!_animates.empty()) {
        Engine::Sequence hide =
            JoinPlays(runtime().Service<Engine::Tweens>(), _animates, PlayDirection::Reverse).SetUpdate(true);
        _playing = hide;
        co_await hide;
    }
    Done();
    _isNotifying = false;
}

void NotificationPopup::Display(const NotificationData& data)
{
    _notificationData = data;
    if (Engine::Text* label = text.Get()) label->text = data.Text();
    if (Engine::Image* image = iconImage.Get()) {
        const IconSprite& icon = data.Sprite();
        image->shape = icon.shape;
        image->sprite = icon.sprite;
        image->color = icon.color;
        if (Engine::RectTransform* rect = image->rectTransform()) {
            // A size of (64, 0) is applied as given, on both axes. (0, 0) means the PNG's own size
            // if there is one, and otherwise shrinks the icon to nothing.
            if (icon.size.x > 0 || icon.size.y > 0 || icon.sprite.empty()) {
                rect->SetSizeWithCurrentAnchors(0, icon.size.x);
                rect->SetSizeWithCurrentAnchors(1, icon.size.y);
            } else {
                image->SetNativeSize();
            }
        }
        if (auto* mark = image->gameObject().GetComponentInChildren<Engine::Text>(true)) {
            mark->text = icon.mark;
            mark->color = icon.markColor;
        }
    }
    gameObject().SetActive(true);
}

void NotificationPopup::ForceQuit()
{
    // Cleared first so that further drag events of the same swipe do not restart the hide.
    _isNotifying = false;
    StopRoutine(_show);
    _playing.Kill();
    // With nothing to play, no completion callback would come, so Done is called directly.
    if (_animates.empty()) {
        Done();
        return;
    }
    _playing = JoinPlays(runtime().Service<Engine::Tweens>(), _animates, PlayDirection::Reverse)
                   .SetUpdate(true)
                   .OnComplete([self = Engine::Ref<NotificationPopup>(this)] {
                       if (self) self->Done();
                   });
}

void NotificationPopup::Done()
{
    gameObject().SetActive(false);
    if (NotificationManager* manager = _notificationManager.Get()) manager->NotificationDone();
}

void NotificationPopup::OnPointerClick(Engine::PointerEventData&) { ForceQuit(); }

void NotificationPopup::OnDrag(Engine::PointerEventData& data)
{
    if (!_isNotifying) return;
    // A press at y 100 dragged to y 130 gives -30, which is past the 20 pixel limit and dismisses;
    // a drag to y 115 gives -15 and does not.
    float d = data.pressPosition.y - data.position.y; // y grows upward: negative is up
    if (d < 0 && -d > SwipePixels) ForceQuit();
}

} // namespace Loomwork::Modules::NotificationSystem
