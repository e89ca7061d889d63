/*
 * Publishes the time manager during Setup and lets only valid values through to the engine's time
 * scale.
 */
#include "core/loomwork_time_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <string>

namespace Loomwork::Core {

Engine::InstanceRef<LoomworkTimeManager> LoomworkTimeManager::Instance;

void LoomworkTimeManager::Setup(LoomworkManager&) { Instance = this; }

void LoomworkTimeManager::SetTimeScale(float newTimeScale)
{
    // Written as a negated comparison so that NaN, which fails every comparison, is refused
    // together with negative values. Zero passes.
    if (!(newTimeScale >= 0)) {
        Engine::Log::Warning("Time scale " + std::to_string(newTimeScale) + " refused: it cannot be negative");
        return;
    }
    runtime().time().timeScale = newTimeScale;
}

void LoomworkTimeManager::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

} // namespace Loomwork::Core
