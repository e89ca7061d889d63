#pragma once
// The single owner of the engine's time scale; lives on the root manager's object.

#include "core/setup.h"
#include "engine/core/component.h"

namespace Loomwork::Core {

class LoomworkTimeManager : public Engine::Component, public ISetup {
    KORVEND_COMPONENT(LoomworkTimeManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<LoomworkTimeManager> Instance;

    void Setup(LoomworkManager& manager) override;
    void SetTimeScale(float newTimeScale);

    void OnDestroy() override;
};

} // namespace Loomwork::Core
