#pragma once
// The framework's root object: lives across scenes, applies the run-wide settings, sets up and
// saves the framework managers below it.

#include "core/setup.h"
#include "engine/core/component.h"

namespace Loomwork::Core {

class LoomworkManager : public Engine::Component {
    KORVEND_COMPONENT(LoomworkManager)
public:
    // The one live manager; null before the first one is created.
    static LoomworkManager* Instance;
    // Run-wide debug log lines and debug keys; false until a manager applies its settings.
    static bool DebugMode() { return _debugMode; }
    static bool DebugControl() { return _debugControl; }
    // For tools and tests that run framework parts without a manager.
    static void SetDebugFlags(bool mode, bool control)
    {
        _debugMode = mode;
        _debugControl = control;
    }

    int frameRate = 60;
    bool debugMode = true;
    bool debugControl = true;

    int ExecutionOrder() const override { return -100; }
    void Describe(Engine::FieldVisitor& v) override
    {
        v("frameRate", frameRate)("debugMode", debugMode)("debugControl", debugControl);
    }

private:
    static inline bool _debugMode = false;
    static inline bool _debugControl = false;
};

} // namespace Loomwork::Core
