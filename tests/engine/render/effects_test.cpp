// Trails and particle bursts: what they record and emit over time, and that a seeded run repeats.

#include "render_fixture.h"

#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"

#include <memory>

namespace Engine {
namespace {

using Testing::HeadlessTest;
using Testing::RenderTest;
using Testing::Rgba;

class EffectsTest : public RenderTest {};

TEST_F(EffectsTest, TrailRecordsTheMovedPathKeepsItForItsTimeAndClears)
{
    auto* shot = Create("Shot");
    auto* trail = shot->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->width = 0.2f;
    trail->startColor = {1, 0, 0, 1};
    trail->endColor = {1, 0, 0, 1};
    // 1 unit per frame to the right, from x = -2.
    for (int frame = 0; frame < 5; ++frame) {
        shot->transform().SetPosition({-2.0f + float(frame), 0, 0});
        StepFrames(1);
    }
    EXPECT_EQ(trail->pointCount(), 5u);
    Draw();
    EXPECT_TRUE(ColorAt({-1.5f, 0, 0}).Near(Rgba::Of(trail->startColor))) << "drawn along the path";
    EXPECT_TRUE(ColorAt({-1.5f, 0.3f, 0}).Near(Rgba::Of(Background)));

    // Standing still, the old points expire after `time` seconds; the last one stays.
    StepSeconds(0.6f);
    EXPECT_EQ(trail->pointCount(), 1u);

    // A pooled shot moved far away draws no streak from its old place.
    trail->Clear();
    shot->transform().SetPosition({0, 3, 0});
    StepFrames(1);
    Draw();
    EXPECT_EQ(trail->pointCount(), 1u);
    EXPECT_TRUE(ColorAt({1, 1.5f, 0}).Near(Rgba::Of(Background)));

    // Not emitting: nothing new is recorded.
    trail->emitting = false;
    shot->transform().SetPosition({1, 3, 0});
    StepFrames(1);
    EXPECT_EQ(trail->pointCount(), 1u);
}

TEST_F(EffectsTest, BurstFliesFadesAndEndsWithItsStopAction)
{
    auto* effect = Create("Burst");
    effect->transform().SetPosition({0, 1, 0});
    auto* burst = effect->AddComponent<ParticleSystem>(); // plays on enable
    burst->count = 12;
    burst->speed = 2;
    burst->gravity = 4;
    burst->lifetime = 0.5f;
    burst->startColor = {1, 1, 0, 1};
    burst->stopAction = ParticleStopAction::Disable;
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 12u);

    StepFrames(6); // 0.1 s
    for (const auto& p : burst->particles()) {
        float distance = (p.position - Vec3{0, 1, 0}).Length();
        EXPECT_GT(distance, 0.05f);
        EXPECT_LT(distance, 0.25f);
        EXPECT_LT(p.velocity.y, 2) << "gravity pulls down";
    }
    burst->fadeOut = false;
    burst->size = 0.5f;
    Draw();
    EXPECT_TRUE(ColorAt(burst->particles()[0].position).Near(Rgba::Of(burst->startColor)));

    StepSeconds(0.5f);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 0u);
    EXPECT_FALSE(effect->activeSelf()) << "the stop action disables the object";

    // Enabling it again plays again (a pooled effect).
    effect->SetActive(true);
    EXPECT_TRUE(burst->isPlaying());
    burst->Stop();
    EXPECT_EQ(burst->particleCount(), 0u);
}

TEST(ParticleDeterminism, TheSameSeedGivesTheSameBurst)
{
    auto run = [](std::uint64_t seed) {
        RuntimeOptions options;
        options.seed = seed;
        Runtime runtime(options);
        auto* burst = runtime.CreateObject("Burst")->AddComponent<ParticleSystem>();
        burst->Play();
        runtime.StepFrames(10);
        std::vector<Vec3> positions;
        for (const auto& p : burst->particles()) positions.push_back(p.position);
        return positions;
    };
    auto first = run(7);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, run(7));
    EXPECT_NE(first, run(8));
}

} // namespace
} // namespace Engine
