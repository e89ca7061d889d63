/*
 * Drives AudioSource components and the Audio service through a headless runtime and reads back
 * what is sounding: the voices, the last peak, the play counts and the tallies for each bus.
 * AudioTest gives its tests one source holding the fixture clip Tone. Stepping frames or seconds
 * advances the mix by simulated time, so a position can be predicted as seconds times the mixer
 * rate. BadClipTest reuses that fixture for clip names that must fail. The device test stands
 * apart: it builds its own Runtime in window mode and changes the process environment to do so.
 */
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content_root.h"
#include "support/headless_fixture.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

// Tone.wav: 0.5 s of 440 Hz at half volume (22.05 kHz mono); Broken.wav: not a wave file.
class AudioTest : public HeadlessTest {
protected:
    AudioSource* source = nullptr;
    void SetUp() override
    {
        // The folder has to be set before a clip is looked up by name.
        runtime().Service<ContentRoot>().SetPath(std::string(KORVEND_FIXTURES) + "/audio");
        source = Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip("Tone");
    }
    Audio& audio() { return runtime().Service<Audio>(); }
    std::vector<VoiceInfo> Voices() { return audio().Voices(); }
    double Rate() { return audio().format().rate; }
};

TEST_F(AudioTest, ClipsAreConvertedToTheMixerFormatOnceAndCachedByName)
{
    auto clip = audio().Clip("Tone");
    ASSERT_TRUE(clip);
    // Half a second at the mixer's rate, not the file's: at 48000 Hz this would be 24000 frames,
    // give or take 480.
    EXPECT_NEAR(double(clip->frames()), 0.5 * Rate(), Rate() * 0.01);
    float peak = 0;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.5f, 0.02f);
    // With or without the extension, the name must lead to the same clip and not to a second
    // conversion.
    EXPECT_EQ(audio().Clip("Tone"), clip);
    EXPECT_EQ(audio().Clip("Tone.wav"), clip);
}

TEST_F(AudioTest, OneShotsOverlapWhilePlayReplacesOnlyTheSourceClip)
{
    source->SetVolume(0.8f);
    source->PlayOneShot("Tone", 0.5f);
    StepFrames(3);
    source->PlayOneShot("Tone", 0.5f);
    ASSERT_EQ(Voices().size(), 2u);
    EXPECT_GT(Voices()[0].position, Voices()[1].position); // the first one started earlier
    // Source volume times one-shot volume: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.4f);

    source->Play();
    source->Play(); // restarts the clip, the one-shots go on
    auto voices = Voices();
    EXPECT_EQ(voices.size(), 3u);
    EXPECT_EQ(std::count_if(voices.begin(), voices.end(), [](auto& v) { return !v.oneShot; }), 1);
    // Two one-shots and two calls of Play; the restart counts as a play of its own although it
    // replaced a voice.
    EXPECT_EQ(audio().PlayCount("Tone"), 4);
    // The front entry is the oldest play, so this is the first one-shot with the source volume
    // already multiplied in.
    EXPECT_FLOAT_EQ(audio().RecentPlays().front().volume, 0.4f);

    // Stop ends the one-shots too, not just the source's clip.
    source->Stop();
    EXPECT_TRUE(Voices().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, ALongRunKeepsItsCountsButOnlyTheLatestPlays)
{
    // 44 more than the list of recent plays holds, so the oldest entries have to drop out while
    // the totals keep counting.
    constexpr int Starts = int(Engine::Audio::RecentPlaysKept) + 44;
    // Only the last start has volume 0.25, which lets the check on back() tell that the newest
    // play was kept.
    for (int i = 0; i < Starts; ++i) source->PlayOneShot("Tone", i == Starts - 1 ? 0.25f : 1.0f);
    EXPECT_EQ(audio().PlayTotal(), std::uint64_t(Starts));
    EXPECT_EQ(audio().PlayCount("Tone"), Starts);
    EXPECT_EQ(audio().RecentPlays().size(), Engine::Audio::RecentPlaysKept);
    EXPECT_FLOAT_EQ(audio().RecentPlays().back().volume, 0.25f);
}

TEST_F(AudioTest, PitchActsOnEverythingStillSoundingOnTheSource)
{
    source->PlayOneShot("Tone");
    source->PlayOneShot("Tone");
    StepSeconds(0.1f);
    auto before = Voices();
    ASSERT_EQ(before.size(), 2u);
    EXPECT_NEAR(before[0].position, 0.1 * Rate(), 2);
    source->SetPitch(2);
    StepSeconds(0.1f);
    auto after = Voices();
    ASSERT_EQ(after.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        // At pitch 2, a step of 0.1 s covers 0.2 s of the clip. Both voices are then at 0.3 s,
        // still inside the 0.5 s clip, so neither has ended.
        EXPECT_NEAR(after[i].position - before[i].position, 0.2 * Rate(), 2);
        EXPECT_EQ(after[i].pitch, 2);
    }
}

TEST_F(AudioTest, MuteSilencesWithoutStoppingAndUnmuteIsHeardAgain)
{
    source->SetLoop(true);
    source->Play();
    StepSeconds(0.1f);
    EXPECT_GT(audio().LastPeak(), 0.4f);
    source->SetMute(true);
    StepSeconds(0.1f);
    EXPECT_EQ(audio().LastPeak(), 0);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NEAR(voices[0].position, 0.2 * Rate(), 2); // it went on, silently
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(false);
    StepSeconds(0.1f);
    EXPECT_GT(audio().LastPeak(), 0.4f);
}

TEST_F(AudioTest, OneShotsEndWithTheirClipWhileALoopGoesOn)
{
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot("Tone");
    // Well past the 0.5 s of the clip: the one-shot is gone and the loop stands at 1.3 - 2 * 0.5 =
    // 0.3 s.
    StepSeconds(1.3f);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_NEAR(voices[0].position, 0.3 * Rate(), 2); // wrapped round twice
    source->SetLoop(false);
    // From 0.3 s another 0.3 s passes the end at 0.5 s. The voice stops there only if the loop
    // setting is read while it sounds, not just at its start.
    StepSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DisablingTheSourceSilencesItAndPlayOnEnableStartsItAgain)
{
    source->SetPlayOnEnable(true);
    source->PlayOneShot("Tone");
    // Disabling has to drop the one-shot as well; otherwise two voices would be found after the
    // source is enabled again.
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(true);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FALSE(voices[0].oneShot);
}

TEST_F(AudioTest, AMutedBusSilencesItsVoicesAtOnceAndItsLaterOnesButNoOtherSource)
{
    source->SetBus("Effects");
    source->SetLoop(true);
    source->Play();
    auto* other = Create("Radio")->AddComponent<AudioSource>();
    StepSeconds(0.1f);
    EXPECT_GT(audio().LastPeak(), 0.4f);

    audio().SetBusMute("Effects", true);
    EXPECT_TRUE(audio().IsBusMuted("Effects"));
    // Started while the bus is muted, so it gets a voice with gain 0 and is tallied as muted.
    source->PlayOneShot("Tone");
    StepSeconds(0.1f);
    EXPECT_EQ(audio().LastPeak(), 0);
    auto voices = Voices();
    ASSERT_EQ(voices.size(), 2u);
    for (const VoiceInfo& v : voices) {
        EXPECT_EQ(v.bus, "Effects");
        EXPECT_EQ(v.gain, 0);
    }
    EXPECT_NEAR(voices[0].position, 0.2 * Rate(), 2) << "it went on, silently";
    EXPECT_FALSE(source->mute()) << "the source keeps its own setting";

    other->PlayOneShot("Tone"); // on no bus
    EXPECT_FALSE(audio().RecentPlays().back().muted);
    StepSeconds(0.1f);
    EXPECT_GT(audio().LastPeak(), 0.4f);

    audio().SetBusMute("Effects", false);
    source->PlayOneShot("Tone", 0); // started without volume: not heard
    StepSeconds(0.1f);
    EXPECT_GT(audio().LastPeak(), 0.4f);
    // Heard once: the Play before the mute. Muted twice: the one-shot during the mute and the one
    // with volume 0. The Radio's play was on no bus and is not in this tally.
    const auto& plays = audio().BusPlays("Effects").at("Tone");
    EXPECT_EQ(plays.heard, 1u);
    EXPECT_EQ(plays.muted, 2u);
    EXPECT_TRUE(audio().BusPlays("Music").empty());
    EXPECT_FALSE(audio().IsBusMuted("Music"));
}

struct BadClip {
    const char* name;
    const char* message;
};

class BadClipTest : public AudioTest, public ::testing::WithParamInterface<BadClip> {};

TEST_P(BadClipTest, IsOneErrorNamingItAndNothingPlays)
{
    const BadClip& c = GetParam();
    // The bad name is asked for twice, as a one-shot and as the source's clip, yet the log may
    // hold only one error.
    source->PlayOneShot(c.name);
    source->SetClip(c.name);
    source->Play();
    StepFrames(2);
    EXPECT_TRUE(Voices().empty());
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(LogLevel::Error, std::string("'") + c.name + "'"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.message));
    source->PlayOneShot("Tone"); // the rest still plays
    EXPECT_EQ(Voices().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Clips, BadClipTest,
                         ::testing::Values(BadClip{"Missing", "cannot be loaded"},
                                           BadClip{"Broken", "cannot be loaded"},
                                           BadClip{"../../secret", "outside the content folder"}));

TEST(AudioDeviceTest, AWindowRunWithoutASoundDeviceWarnsOnceAndMixesIntoTheNullDevice)
{
    LogCapture log;
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
    std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        // The inner scope destroys the runtime before the driver variable is put back.
        RuntimeOptions options;
        options.headless = false;
        Runtime runtime(options);
        runtime.Service<ContentRoot>().SetPath(std::string(KORVEND_FIXTURES) + "/audio");
        Audio& audio = runtime.Service<Audio>();
        EXPECT_TRUE(audio.IsNullDevice());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio device"));
        auto* source = runtime.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->PlayOneShot("Tone");
        runtime.Frame(0.1f);
        ASSERT_EQ(audio.Voices().size(), 1u);
        // The null device still moves voices on: a frame of 0.1 s advances the clip by 0.1 s.
        EXPECT_NEAR(audio.Voices()[0].position, 0.1 * audio.format().rate, 2);
    }
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (saved) setenv("SDL_AUDIODRIVER", saved->c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace Engine
