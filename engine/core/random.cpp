#include "engine/core/random.h"

namespace Engine {

int Random::Range(int min, int max)
{
    if (max <= min) return min;
    std::uniform_int_distribution<std::int64_t> d(min, std::int64_t(max) - 1);
    return int(d(_engine));
}

float Random::Range(float min, float max)
{
    if (max <= min) return min;
    // Draw on a closed grid so that both ends can come up.
    constexpr std::uint64_t steps = (1ull << 24);
    std::uniform_int_distribution<std::uint64_t> d(0, steps);
    return min + (max - min) * float(double(d(_engine)) / double(steps));
}

} // namespace Engine
