/*
 * Registers the notification manager and its popup with the given registry, so that content files
 * can name both component types.
 */
#include "modules/notification/notification_types.h"

#include "engine/content/type_registry.h"
#include "modules/notification/notification_manager.h"
#include "modules/notification/notification_popup.h"

namespace Loomwork::Modules::NotificationSystem {

void RegisterNotificationTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterComponent<NotificationManager>();
    registry.RegisterComponent<NotificationPopup>();
}

} // namespace Loomwork::Modules::NotificationSystem
