// The strip's arithmetic on its own: one smoothing step against the published formula, its stop
// at the goal, and the rounding of a release.

#include "ui/pages_layout/page_strip.h"

#include <gtest/gtest.h>

namespace Loomwork::UI::PagesLayout {
namespace {

TEST(PageStrip, OneSmoothingStepFollowsTheSpringFormula)
{
    // 60 frames a second with the default 20: T = 1/3 s, omega = 6, a = 0.1.
    const float dt = 1.0f / 60;
    const double e = 1 / (1 + 0.1 + 0.48 * 0.01 + 0.235 * 0.001);
    Engine::Vec2 velocity{0, 0};
    Engine::Vec2 next = SmoothStep({0, 0}, {100, -50}, velocity, dt * 20, dt);
    // d = (-100, 50), t = 6 d dt = (-10, 5), v = -6 t e, new = g + (d + t) e.
    EXPECT_NEAR(next.x, 100 - 110 * e, 1e-4);
    EXPECT_NEAR(next.y, -50 + 55 * e, 1e-4);
    EXPECT_NEAR(velocity.x, 60 * e, 1e-4);
    EXPECT_NEAR(velocity.y, -30 * e, 1e-4);

    // The velocity carries into the next step.
    Engine::Vec2 carried = velocity;
    Engine::Vec2 after = SmoothStep(next, {100, -50}, velocity, dt * 20, dt);
    Engine::Vec2 d = next - Engine::Vec2{100, -50};
    Engine::Vec2 t = (carried + d * 6) * dt;
    EXPECT_NEAR(after.x, 100 + (d.x + t.x) * e, 1e-3);
    EXPECT_NEAR(velocity.x, (carried.x - 6 * t.x) * e, 1e-3);
}

TEST(PageStrip, AStepThatWouldPassTheGoalStopsOnItAndAZeroStepStandsStill)
{
    Engine::Vec2 velocity{5000, 0};
    EXPECT_EQ(SmoothStep({0, 0}, {10, 0}, velocity, 0.33f, 1.0f / 60), Engine::Vec2(10, 0));
    EXPECT_EQ(velocity, Engine::Vec2(0, 0));

    velocity = {40, 0};
    EXPECT_EQ(SmoothStep({3, 0}, {10, 0}, velocity, 0, 0), Engine::Vec2(3, 0));
    EXPECT_EQ(velocity, Engine::Vec2(40, 0)) << "kept for when time runs again";
}

TEST(PageStrip, HalvesRoundToTheEvenNeighbour)
{
    const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},      {-0.5, 0}, {-1.5, -2},
                                               {-2.5, -2}, {-3.5, -4}, {-1.4986, -1}, {2.51, 3}, {-7, -7}};
    for (auto [value, rounded] : cases) EXPECT_EQ(RoundHalfToEven(value), rounded) << value;
    // A strip without width has only its first page.
    EXPECT_EQ(SnapPage(-900, 0, 3), 1);
}

} // namespace
} // namespace Loomwork::UI::PagesLayout
