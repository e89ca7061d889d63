#pragma once
// Raises the notification popup: a short text with an icon for some seconds of real time. No
// queue: a notification that arrives while another is shown is dropped, or replaces it when forced.
//
//   NotificationManager::Instance->Notify("No Money", 1, NotificationIconType::Idle, true);

#include "core/setup.h"
#include "engine/core/component.h"
#include "modules/notification/notification_data.h"
#include "modules/notification/notification_popup.h"

#include <map>
#include <string>
#include <vector>

namespace Loomwork::Modules::NotificationSystem {

class NotificationManager : public Engine::Component, public Core::ISetup {
    KORVEND_COMPONENT(NotificationManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<NotificationManager> Instance;

    Engine::Ref<NotificationPopup> notificationPopup;
    std::vector<NotificationIcon> icons; // the first icon of a type is the one shown

    void Describe(Engine::FieldVisitor& v) override { v("notificationPopup", notificationPopup)("icons", icons); }

    // Takes Instance, indexes the icons by type and hides the popup.
    void Setup(Core::LoomworkManager& manager) override;

    // `duration`: seconds of real time the notification stays fully shown. A type without an icon
    // shows an empty icon.
    void Notify(const std::string& text, float duration, NotificationIconType type, bool force);
    bool IsNotifying() const { return _isNotifying; }
    // The popup is gone: the next notification is shown whatever its force.
    void NotificationDone() { _isNotifying = false; }
    // The text of the notification on screen; empty when the popup is hidden.
    std::string ShownText() const;

    void OnDestroy() override;

private:
    bool _isNotifying = false;
    std::map<NotificationIconType, IconSprite> _iconsDic;
};

} // namespace Loomwork::Modules::NotificationSystem
