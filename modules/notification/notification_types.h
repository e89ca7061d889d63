#pragma once
// Makes the notification module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::NotificationSystem {

void RegisterNotificationTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::NotificationSystem
