#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// A clip whose frame i holds i on the left and -i on the right.
std::shared_ptr<const AudioClip> Ramp(int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(float(i));
        samples.push_back(-float(i));
    }
    return std::make_shared<AudioClip>("Ramp", std::move(samples));
}

TEST(MixerTest, ResamplesByPitchWithLinearInterpolationScalesByVolumeAndSums)
{
    Mixer mixer;
    auto source = std::make_shared<SourceSettings>();
    source->pitch = 0.5f;
    source->volume = 2;
    mixer.Start(Ramp(4), source, nullptr, 0.5f, true);
    std::vector<float> out(12, 99.0f);
    mixer.Mix(out.data(), 6);
    EXPECT_EQ(out, (std::vector<float>{0, -0, 0.5f, -0.5f, 1, -1, 1.5f, -1.5f, 2, -2, 2.5f, -2.5f}));

    // A second voice adds on top; voices that run out leave silence and go.
    auto other = std::make_shared<SourceSettings>();
    mixer.Start(Ramp(2), other, nullptr, 1, true);
    out.assign(6, 99.0f);
    mixer.Mix(out.data(), 3);
    EXPECT_EQ(out, (std::vector<float>{3 + 0, -3 - 0, 3 + 1, -3 - 1, 0, 0}));
    EXPECT_EQ(mixer.VoiceCount(), 0u);
}

TEST(MixerTest, LoopingWrapsTheSourceClipButNeverAOneShot)
{
    Mixer mixer;
    auto source = std::make_shared<SourceSettings>();
    source->loop = true;
    mixer.Start(Ramp(3), source, nullptr, 1, false);
    mixer.Start(Ramp(3), source, nullptr, 1, true);
    std::vector<float> out(14);
    mixer.Mix(out.data(), 7);
    std::vector<float> left;
    for (std::size_t i = 0; i < out.size(); i += 2) left.push_back(out[i]);
    EXPECT_EQ(left, (std::vector<float>{0, 2, 4, 0, 1, 2, 0}));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_FALSE(mixer.Voices()[0].oneShot);
}

} // namespace
} // namespace Engine
