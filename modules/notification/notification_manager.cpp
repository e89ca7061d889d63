/*
 * Decides whether a notification may be shown, finds its icon and hands both to the popup. The
 * busy flag is raised in Notify and lowered when the popup calls NotificationDone, so the two
 * classes depend on each other for every notification. Setup has to run first to fill the icon
 * map.
 */
#include "modules/notification/notification_manager.h"

#include "core/loomwork_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "modules/ask/popups_report.h"
#include "modules/notification/notification_popup.h"

namespace Loomwork::Modules::NotificationSystem {

Engine::InstanceRef<NotificationManager> NotificationManager::Instance;

void NotificationManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    _iconsDic.clear();
    // emplace leaves an existing key alone, which is why the first icon of a type wins.
    for (const NotificationIcon& icon : icons) _iconsDic.emplace(icon.type, icon.sprite);
    if (NotificationPopup* popup = notificationPopup.Get()) popup->gameObject().SetActive(false);
    else
        Engine::Log::Error("NotificationManager '" + gameObject().Path() +
                           "': notificationPopup is not set; no notification can be shown");
    AskSystem::AddPopupsReport(runtime());
}

void NotificationManager::Notify(const std::string& text, float duration, NotificationIconType type, bool force)
{
    if (!force && _isNotifying) return;
    NotificationPopup* popup = notificationPopup.Get();
    // Without a popup nothing would ever end the notification, so none begins.
    if (!popup) return;
    _isNotifying = true;
    auto icon = _iconsDic.find(type);
    popup->Notify(NotificationData(text, icon != _iconsDic.end() ? icon->second : IconSprite{}), duration);
    if (Core::LoomworkManager::DebugMode()) Engine::Log::Info("Notification => <color=White>" + text + "</color>");
}

std::string NotificationManager::ShownText() const
{
    NotificationPopup* popup = notificationPopup.Get();
    // The popup keeps its last data after it is hidden, so its active state decides whether that
    // text still counts.
    return popup && popup->gameObject().activeInHierarchy() ? popup->Shown().Text() : std::string();
}

void NotificationManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::Modules::NotificationSystem
