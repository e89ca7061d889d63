// Our draws against libstdc++'s distributions: the same numbers and the same use of the generator,
// so a seed plays the same game whichever standard library a build has.

#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Engine {
namespace {

constexpr std::uint64_t Max64 = std::numeric_limits<std::uint64_t>::max();

// Hands out the given draws, round and round: reaches the edges no seed reaches in a test's time.
struct ScriptedGenerator {
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return Max64; }
    std::vector<result_type> draws;
    std::size_t next = 0;
    result_type operator()() { return draws[next++ % draws.size()]; }
};

#ifdef __GLIBCXX__
constexpr bool HasLibstdcxx = true;
#else
constexpr bool HasLibstdcxx = false;
#endif

class RandomMatchesLibstdcxx : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HasLibstdcxx) GTEST_SKIP() << "compares with libstdc++'s distributions";
    }
};

TEST_F(RandomMatchesLibstdcxx, UniformBelowOverSeedsAndBounds)
{
    // Small, odd, power-of-two and huge bounds; the ones just above 2^63 redraw about half the time.
    const std::uint64_t bounds[] = {1,
                                    2,
                                    3,
                                    7,
                                    10,
                                    1000003,
                                    1ull << 24,
                                    (1ull << 24) + 1,
                                    0xffffffffu,
                                    1ull << 32,
                                    (1ull << 32) + 1,
                                    1ull << 63,
                                    (1ull << 63) + 1,
                                    (1ull << 63) + 12345,
                                    Max64 - 1,
                                    Max64};
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        for (std::uint64_t bound : bounds) {
            std::mt19937_64 ours(seed), theirs(seed);
            std::uniform_int_distribution<std::uint64_t> d(0, bound - 1);
            for (int i = 0; i < 200; ++i) {
                std::uint64_t got = UniformBelow(ours, bound);
                ASSERT_EQ(got, d(theirs)) << "seed " << seed << " bound " << bound << " draw " << i;
                ASSERT_LT(got, bound);
            }
            ASSERT_EQ(ours(), theirs()) << "the generator was used differently: seed " << seed << " bound " << bound;
        }
    }
    // Bounds of every size, drawn from a third generator.
    std::mt19937_64 pick(99), ours(5), theirs(5);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bound = pick() >> (pick() % 64);
        if (bound == 0) continue;
        std::uniform_int_distribution<std::size_t> d(0, std::size_t(bound - 1));
        ASSERT_EQ(UniformBelow(ours, bound), d(theirs)) << "bound " << bound;
    }
}

TEST_F(RandomMatchesLibstdcxx, UniformFloatAndCanonical)
{
    const std::pair<float, float> ranges[] = {
        {0.0f, 1.0f}, {-0.0f, 0.0f}, {-3.5f, 3.5f}, {-0.04f, 0.04f}, {100.0f, 100.5f}, {-1e30f, 1e30f}, {7.0f, 7.0f},
    };
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        std::mt19937_64 ours(seed), theirs(seed);
        for (int i = 0; i < 500; ++i) {
            float c = UniformCanonical(ours);
            ASSERT_EQ(c, (std::generate_canonical<float, 24>(theirs))) << "seed " << seed;
            ASSERT_TRUE(c >= 0.0f && c < 1.0f);
        }
        for (auto [min, max] : ranges) {
            std::uniform_real_distribution<float> d(min, max);
            for (int i = 0; i < 200; ++i) {
                float got = UniformFloat(ours, min, max), want = d(theirs);
                // Bit for bit: -0 and +0 apart.
                ASSERT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want))
                    << "seed " << seed << " [" << min << ", " << max << ") " << got << " vs " << want;
            }
        }
    }
}

TEST_F(RandomMatchesLibstdcxx, EdgeDrawsOfTheGenerator)
{
    // The lowest and highest draws, the ones rounding to 2^64, and those just below a bound's threshold.
    const std::vector<std::uint64_t> draws = {
        0, 1, Max64, Max64 - 1, Max64 - (1ull << 39), Max64 - (1ull << 40) + 1, 1ull << 63, (1ull << 63) - 1, 3, 5};
    for (std::uint64_t draw : draws) {
        ScriptedGenerator ours{{draw}}, theirs{{draw}};
        ASSERT_EQ(UniformCanonical(ours), (std::generate_canonical<float, 24>(theirs))) << draw;
    }
    ScriptedGenerator top{{Max64}};
    EXPECT_EQ(UniformCanonical(top), std::nextafter(1.0f, 0.0f));

    for (std::uint64_t bound : {std::uint64_t(3), (std::uint64_t(1) << 63) + 1, Max64}) {
        // A run of rejections: the draws whose low product falls below the threshold are thrown away.
        ScriptedGenerator ours{draws}, theirs{draws};
        std::uniform_int_distribution<std::uint64_t> d(0, bound - 1);
        for (int i = 0; i < 30; ++i) {
            ASSERT_EQ(UniformBelow(ours, bound), d(theirs)) << "bound " << bound << " call " << i;
            ASSERT_EQ(ours.next, theirs.next) << "bound " << bound;
        }
    }
}

TEST_F(RandomMatchesLibstdcxx, RandomRangesAsBefore)
{
    const std::pair<int, int> ranges[] = {
        {0, 1},
        {0, 2},
        {-5, 5},
        {0, 100},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()},
        {-1, 0},
    };
    for (std::uint64_t seed : {0ull, 1ull, 7ull, 0x4b6f7276656e64ull}) {
        Random ours(seed);
        std::mt19937_64 theirs(seed);
        for (auto [min, max] : ranges) {
            std::uniform_int_distribution<std::int64_t> d(min, std::int64_t(max) - 1);
            for (int i = 0; i < 300; ++i) ASSERT_EQ(ours.Range(min, max), int(d(theirs))) << min << ".." << max;
        }
        // The float range drew on a grid of 2^24 + 1 points, both ends included.
        std::uniform_int_distribution<std::uint64_t> grid(0, 1ull << 24);
        for (int i = 0; i < 300; ++i) {
            float want = -2.0f + 4.0f * float(double(grid(theirs)) / double(1ull << 24));
            ASSERT_EQ(ours.Range(-2.0f, 2.0f), want);
        }
        EXPECT_EQ(ours.Range(3, 3), 3) << "an empty range gives its minimum without a draw";
        EXPECT_EQ(ours.Range(5.0f, 1.0f), 5.0f);
        std::uniform_int_distribution<std::int64_t> after(0, 1000);
        EXPECT_EQ(ours.Range(0, 1001), int(after(theirs)));
    }
}

} // namespace
} // namespace Engine
