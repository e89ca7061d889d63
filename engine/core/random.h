#pragma once
// The engine's random generator: seedable, so a headless run with a seed repeats exactly.

#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x4b6f7276656e64ull) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }

    // [min, max): the maximum is excluded; returns min when max <= min.
    int Range(int min, int max);
    // [min, max]: both ends included.
    float Range(float min, float max);
    // [0, 1]
    float Value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 _engine;
};

} // namespace Engine
