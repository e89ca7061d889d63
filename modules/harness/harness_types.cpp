/*
 * Registers the harness's four component classes in one call, which has to run before content that
 * uses them is loaded.
 */
#include "modules/harness/harness_types.h"

#include "engine/content/type_registry.h"
#include "modules/harness/health_bar.h"
#include "modules/harness/keyboard_harness.h"
#include "modules/harness/level_xp_text.h"
#include "modules/harness/pool_stepper.h"

namespace Loomwork::Test {

void RegisterHarnessTypes(Engine::TypeRegistry& registry)
{
    // This one goes by the qualified name "Loomwork.Test.Test".
    registry.RegisterComponent<Test>();
    registry.RegisterComponent<HealthBar>();
    registry.RegisterComponent<LevelXpText>();
    registry.RegisterComponent<PoolStepper>();
}

} // namespace Loomwork::Test
