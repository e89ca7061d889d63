#pragma once
// The engine's random generator: seedable, so a headless run with a seed repeats exactly — on every
// platform. The standard distributions are left out: their algorithms differ between standard
// libraries, so the same seed would play another game in the browser. The draws below are ours,
// and give the very numbers the desktop's library (libstdc++) gave before.

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace Engine {

// A generator of 64 full bits a draw, as std::mt19937_64.
template <class G>
concept Full64BitGenerator = std::uniform_random_bit_generator<G> &&(G::min() == 0) &&
                             (G::max() == std::numeric_limits<std::uint64_t>::max());

namespace Detail {
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};
// The full 128-bit product, from 32-bit halves: no compiler extension needed.
constexpr Wide Multiply(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, highLow = aHigh * bLow, lowHigh = aLow * bHigh;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xffffffffu) + (lowHigh & 0xffffffffu);
    return {aHigh * bHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xffffffffu)};
}
} // namespace Detail

// [0, bound), bound > 0: std::uniform_int_distribution's draw as libstdc++ makes it from a 64-bit
// generator (Lemire's nearly divisionless method, drawing again below the threshold).
template <Full64BitGenerator G>
std::uint64_t UniformBelow(G& generator, std::uint64_t bound)
{
    Detail::Wide product = Detail::Multiply(generator(), bound);
    if (product.low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (product.low < threshold) product = Detail::Multiply(generator(), bound);
    }
    return product.high;
}

// [0, 1): std::generate_canonical<float, 24> as libstdc++ makes it: one draw scaled by 2^-64.
template <Full64BitGenerator G>
float UniformCanonical(G& generator)
{
    // The conversion rounds to nearest, so the topmost draws reach 2^64: those take the float below 1.
    const float value = float(generator()) * 0x1p-64f;
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

// [min, max): std::uniform_real_distribution<float>'s draw, with its arithmetic.
template <Full64BitGenerator G>
float UniformFloat(G& generator, float min, float max)
{
    return UniformCanonical(generator) * (max - min) + min;
}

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
