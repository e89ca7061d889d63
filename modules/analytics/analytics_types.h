#pragma once
// Makes the analytics module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::AnalyticsSystem {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::AnalyticsSystem
