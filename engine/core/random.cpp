#include "engine/core/random.h"

namespace Engine {

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    const auto span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(UniformBelow(_engine, span)));
}

float Random::Range(float min, float max)
{
    if (max <= min) return min;
    // Draw on a closed grid so that both ends can come up.
    constexpr std::uint64_t steps = (1ull << 24);
    return min + (max - min) * float(double(UniformBelow(_engine, steps + 1)) / double(steps));
}

} // namespace Engine
