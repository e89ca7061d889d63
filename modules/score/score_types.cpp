/*
 * Registers the score data as an asset type and the manager and display as component types, two
 * kinds the registry takes through separate calls.
 */
#include "modules/score/score_types.h"

#include "engine/content/type_registry.h"
#include "modules/score/score_data.h"
#include "modules/score/score_display.h"
#include "modules/score/score_manager.h"

namespace Loomwork::Modules::ScoreSystem {

void RegisterScoreTypes(Engine::TypeRegistry& registry)
{
    registry.RegisterAsset<ScoreData>();
    registry.RegisterComponent<ScoreManager>();
    registry.RegisterComponent<ScoreDisplay>();
}

} // namespace Loomwork::Modules::ScoreSystem
