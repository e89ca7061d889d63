#pragma once
// The notification popup: text and icon, shown by playing every animation found beneath it when it
// was first activated, kept for the given real seconds, then hidden by playing them backwards. A tap
// or an upward swipe of more than 20 pixels dismisses it early.

#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "modules/animation/animate.h"
#include "modules/notification/notification_data.h"

#include <vector>

namespace Loomwork::Modules::NotificationSystem {

class NotificationManager;

class NotificationPopup : public Engine::Component, public Engine::IPointerClickHandler, public Engine::IDragHandler {
    KORVEND_COMPONENT(NotificationPopup)
public:
    // Upward travel, in screen pixels, past which a swipe dismisses.
    static constexpr float SwipePixels = 20;

    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Image> iconImage;

    void Describe(Engine::FieldVisitor& v) override { v("text", text)("iconImage", iconImage); }

    // Finds its manager and collects the animations, on the first activation.
    void Awake() override;

    // Shows `data` at once, abandoning whatever was shown.
    void Notify(const NotificationData& data, float duration);
    // Hides it early and tells the manager once it is gone.
    void ForceQuit();

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;

    const NotificationData& Shown() const { return _notificationData; }

private:
    Engine::Routine Show(NotificationData data, float duration);
    void Display(const NotificationData& data);
    void Done();

    NotificationData _notificationData;
    Engine::Ref<NotificationManager> _notificationManager;
    std::vector<Engine::Ref<AnimationSystem::IAnimate>> _animates;
    bool _isNotifying = false;
    Engine::RoutineHandle _show;
    // The show or hide now playing; whatever replaces it stops it, so two never fight.
    Engine::Tween _playing;
};

} // namespace Loomwork::Modules::NotificationSystem
