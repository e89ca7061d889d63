/*
 * Registers AnalyticsManager as a component with the registry it is given; no other type is
 * registered here.
 */
#include "modules/analytics/analytics_types.h"

#include "engine/content/type_registry.h"
#include "modules/analytics/analytics_manager.h"

namespace Loomwork::Modules::AnalyticsSystem {

void RegisterAnalyticsTypes(Engine::TypeRegistry& registry) { registry.RegisterComponent<AnalyticsManager>(); }

} // namespace Loomwork::Modules::AnalyticsSystem
