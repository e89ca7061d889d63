#pragma once
// Frame time. `deltaTime` is scaled and clamped; unscaled time keeps running while paused.

#include <cstdint>

namespace Engine {

struct Time {
    float deltaTime = 0; // scaled; reads fixedDeltaTime during fixed steps
    float unscaledDeltaTime = 0;
    float timeScale = 1; // 0 stops scaled time and fixed steps
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.1f;
    double time = 0; // scaled seconds since the start
    double unscaledTime = 0;
    double fixedTime = 0;
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60; // window runs pace themselves to it; <= 0 means unpaced
    bool inFixedStep = false;
};

} // namespace Engine
