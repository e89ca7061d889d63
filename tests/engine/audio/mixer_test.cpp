/*
 * Tests Mixer on its own, with no runtime: voices are started on clips built in memory, and the
 * interleaved stereo output is compared with known samples. Ramp clips keep the expected numbers
 * easy to work out. Noise clips feed the comparison with MixedByHand, a plain reference mix that
 * looks for the clip's end at every frame. That comparison is exact to the bit, so the reference
 * must do its float arithmetic in the same order as the mixer.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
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
    // The gain is source volume 2 times start volume 0.5, so 1. Pitch 0.5 moves half a clip frame
    // for each output frame: output frame 3 reads position 1.5, halfway between 1 and 2.
    mixer.Start(Ramp(4), source, nullptr, 0.5f, true);
    // The filler value shows that Mix overwrites the buffer and does not add to what was in it.
    std::vector<float> out(12, 99.0f);
    mixer.Mix(out.data(), 6);
    EXPECT_EQ(out, (std::vector<float>{0, -0, 0.5f, -0.5f, 1, -1, 1.5f, -1.5f, 2, -2, 2.5f, -2.5f}));

    // A second voice adds on top; voices that run out leave silence and go.
    auto other = std::make_shared<SourceSettings>();
    mixer.Start(Ramp(2), other, nullptr, 1, true);
    out.assign(6, 99.0f);
    mixer.Mix(out.data(), 3);
    // The first voice goes on at 6 * 0.5 = 3. At 3.5 it has no next frame to blend with and holds
    // the last one, giving 3 again; at 4 it ends. The second voice adds 0 and 1, then ends as
    // well.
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
    // The loop gives 0 1 2 0 1 2 0 and the one-shot adds 0 1 2 once, although both share settings
    // with loop turned on.
    EXPECT_EQ(left, (std::vector<float>{0, 2, 4, 0, 1, 2, 0}));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
    EXPECT_FALSE(mixer.Voices()[0].oneShot);
}

// Irregular samples, so that any frame read in place of another shows.
std::shared_ptr<const AudioClip> Noise(int frames)
{
    std::vector<float> samples;
    for (int i = 0; i < 2 * frames; ++i) samples.push_back(std::sin(float(i) * 1.7f) * float(1 + i % 7));
    return std::make_shared<AudioClip>("Noise", std::move(samples));
}

// One voice mixed a frame at a time with every end check, the sums in the mixer's order.
std::vector<float> MixedByHand(const AudioClip& clip, float pitch, float gain, bool loop, int blocks, int frames)
{
    const std::vector<float>& data = clip.samples();
    const std::size_t last = clip.frames() - 1;
    // A negative pitch counts as 0: the voice stands still and never runs backwards.
    const double length = double(clip.frames()), step = std::max(0.0, double(pitch));
    std::vector<float> out;
    double position = 0;
    bool done = false;
    for (int block = 0; block < blocks; ++block)
        for (int i = 0; i < frames; ++i) {
            if (!done && position >= length) {
                // The overshoot is kept: at pitch 8 on 50 frames, position 56 becomes 6, not 0.
                if (loop) position = std::fmod(position, length);
                else done = true;
            }
            if (done) {
                out.insert(out.end(), {0.0f, 0.0f});
                continue;
            }
            // Past the last frame, a loop blends towards frame 0, while a one-shot repeats its
            // last frame.
            std::size_t a = std::size_t(position), b = a < last ? a + 1 : (loop ? 0 : last);
            float f = float(position - double(a));
            for (std::size_t c = 0; c < 2; ++c) {
                float x = data[a * 2 + c], y = data[b * 2 + c];
                // Adding to 0.0f is not idle: it turns a sample of -0 into +0, as summing into a
                // cleared buffer does, and the bytewise comparison would see the difference.
                out.push_back(0.0f + (x + (y - x) * f) * gain);
            }
            position += step;
        }
    return out;
}

// The cases include a clip of one frame, pitch 0, and ends that fall inside a block: 50 frames at
// pitch 1 in blocks of 40 run out 10 frames into the second block.
TEST(MixerTest, EveryPitchAndEndMixesBitForBitAsOneFrameAtATime)
{
    struct Case {
        int clipFrames;
        float pitch, volume;
        bool loop;
        int blocks, frames; // Mix calls, frames each
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, 1, false, 2, 5},       {1, 0.5f, 1, true, 3, 4},     {2, 1, 0.7f, false, 2, 3},
        {2, 0.3f, 1, true, 4, 7},     {50, 1, 0.9f, false, 3, 40},  {50, 1.37f, 0.6f, false, 2, 64},
        {50, 0.61f, 1.3f, true, 5, 33}, {50, 8, 1, true, 3, 17},    {50, 0, 1, false, 2, 9},
        {37, 2.5f, 0.25f, false, 1, 100}, {1000, 0.917f, 0.8f, true, 6, 800}, {7, 0.999f, 1, true, 9, 11},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("frames " + std::to_string(c.clipFrames) + " pitch " + std::to_string(c.pitch) +
                     (c.loop ? " looping" : ""));
        auto clip = Noise(c.clipFrames);
        auto source = std::make_shared<SourceSettings>();
        source->pitch = c.pitch;
        source->volume = c.volume;
        source->loop = c.loop;
        Mixer mixer;
        // One-shots ignore the loop setting, so looping cases have to start as the source's own
        // clip.
        mixer.Start(clip, source, nullptr, 1, !c.loop);
        std::vector<float> mixed, block(std::size_t(c.frames) * 2);
        for (int b = 0; b < c.blocks; ++b) {
            mixer.Mix(block.data(), c.frames);
            mixed.insert(mixed.end(), block.begin(), block.end());
        }
        std::vector<float> expected = MixedByHand(*clip, c.pitch, c.volume, c.loop, c.blocks, c.frames);
        ASSERT_EQ(mixed.size(), expected.size());
        EXPECT_EQ(std::memcmp(mixed.data(), expected.data(), mixed.size() * sizeof(float)), 0);
        // Prints the samples when they differ. Alone it would be too weak, as == treats -0 and +0
        // as equal.
        EXPECT_EQ(mixed, expected);
    }
}

} // namespace
} // namespace Engine
