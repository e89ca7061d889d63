#pragma once
// The scene's interface root, reachable through `Instance`; created before ordinary components.

#include "engine/core/component.h"

namespace Loomwork::UI {

class UIManager : public Engine::Component {
    KORVEND_COMPONENT(UIManager)
public:
    // The most recently created one; cleared when it is destroyed.
    static inline Engine::InstanceRef<UIManager> Instance;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Interface; }
    void Awake() override { Instance = this; }
    void OnDestroy() override;
};

} // namespace Loomwork::UI
