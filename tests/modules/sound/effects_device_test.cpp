// A shot's sound through SDL's own audio device: SDL's "disk" driver writes what the device plays
// into a file, in real time, so the test reads back what a player would have heard.

#include "core/loomwork_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/store/stores.h"
#include "modules/save_value/save_value_bool.h"
#include "modules/sound/sound_manager.h"
#include "support/framework_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Loomwork::Modules::SoundSystem {
namespace {

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : _name(name)
    {
        if (const char* old = std::getenv(name)) _old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (_old) setenv(_name, _old->c_str(), 1);
        else unsetenv(_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

struct DeviceOutput {
    bool onDevice = false;
    int rate = 0;
    std::size_t samples = 0; // interleaved stereo floats the device was handed
    std::size_t loud = 0;    // of them, above the quietest step of 16-bit sound
    float peak = 0;
};

// One headless run on the device: the sound manager with its effects setting, and a cannon's
// feedback player firing one volley, heard for `seconds` of real time.
DeviceOutput FireOneShot(bool effectsOn, const std::filesystem::path& file, double seconds)
{
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
    Testing::ResetFrameworkStatics();
    DeviceOutput out;
    {
        Engine::LogCapture log;
        Engine::RuntimeOptions options;
        options.deviceAudio = true;
        Engine::Runtime runtime(options);
        runtime.Service<Engine::ContentRoot>().SetPath(KORVEND_CONTENT);
        auto& audio = runtime.Service<Engine::Audio>();
        out.onDevice = !audio.IsNullDevice();
        out.rate = audio.format().rate;
        if (!out.onDevice) return out;

        auto effects = std::make_shared<SaveValueSystem::SaveValueBool>();
        effects->itemID = "SoundEffects";
        effects->initValue = effectsOn;
        effects->Setup(runtime.Service<Engine::Stores>().save());
        Engine::GameObject* holder = runtime.CreateObject("Loomwork");
        holder->SetActive(false);
        auto* root = holder->AddComponent<Core::LoomworkManager>();
        Engine::GameObject* object = runtime.CreateObject("Sound");
        auto* sound = object->AddComponent<SoundManager>();
        sound->sfxAudioSource = runtime.CreateObject("Sfx", &object->transform())->AddComponent<Engine::AudioSource>();
        sound->sfxSoundSettings = effects;
        sound->Setup(*root);
        runtime.StepFrames(1);

        auto* shot = runtime.CreateObject("Cannon")->AddComponent<Engine::FeedbackPlayer>();
        Engine::FeedbackStep step; // as the shipped cannon's volley
        step.clip = "Shoot";
        step.volume = 0.12f;
        shot->steps = {step};
        shot->Play();
        EXPECT_EQ(audio.BusPlays(Engine::EffectsBus).at("Shoot").muted, effectsOn ? 0u : 1u);

        // The driver writes as the device plays; wait for enough of it, within a bound.
        const auto wanted =
            std::uintmax_t(seconds * audio.format().rate) * Engine::AudioFormat::Channels * sizeof(float);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::error_code error;
        while (std::filesystem::file_size(file, error) < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_GE(std::filesystem::file_size(file, error), wanted) << "the device fell behind real time";
        runtime.StepFrames(1);
    } // closing the device flushes the file
    Testing::ResetFrameworkStatics();

    std::string bytes = Engine::Testing::ReadFileBytes(file);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    out.samples = samples.size();
    for (float s : samples) {
        out.peak = std::max(out.peak, std::abs(s));
        if (std::abs(s) > 1.0f / 32768) ++out.loud;
    }
    return out;
}

TEST(EffectsDeviceTest, AShotReachesTheDeviceAndTheEffectsSettingSilencesIt)
{
    Engine::Testing::TempDir dir("korvend-disk-audio");
    // The shot lasts 0.12 s; half a second holds it whenever it started.
    DeviceOutput heard = FireOneShot(true, dir / "heard.raw", 0.5);
    ASSERT_TRUE(heard.onDevice) << "SDL's disk audio driver did not open";
    EXPECT_GT(heard.peak, 0.01f);
    EXPECT_GT(heard.loud, std::size_t(0.05 * heard.rate * 2)) << "of " << heard.samples;
    std::printf("[ device ] effects on: %zu samples, %zu non-silent, peak %.4f\n", heard.samples, heard.loud,
                double(heard.peak));

    DeviceOutput muted = FireOneShot(false, dir / "muted.raw", 0.5);
    ASSERT_TRUE(muted.onDevice);
    EXPECT_GE(muted.samples, std::size_t(0.5 * muted.rate * 2));
    EXPECT_EQ(muted.loud, 0u);
    EXPECT_EQ(muted.peak, 0);
    std::printf("[ device ] effects off: %zu samples, %zu non-silent, peak %.4f\n", muted.samples, muted.loud,
                double(muted.peak));
}

} // namespace
} // namespace Loomwork::Modules::SoundSystem
