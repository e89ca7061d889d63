/*
 * Drives the mixer from one of two clocks. The null device turns elapsed seconds into frames,
 * mixes them into a scratch block on the caller's thread and keeps just the peak, while the SDL
 * device has SDL's audio thread ask the mixer to fill its buffers. Both hold a plain reference to
 * the mixer, so it must outlive them.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Engine {

void NullAudioOutput::CatchUp(double now)
{
    // Carrying the fraction over keeps many short steps from losing time: at 44100 Hz, 0.0101 s
    // gives 445.41, so 445 frames are due now and 0.41 is owed to the next call.
    double due = (now - _mixedUntil) * _format.rate + _owed;
    _mixedUntil = std::max(_mixedUntil, now);
    if (due < 1) {
        _owed = std::max(0.0, due);
        return;
    }
    auto frames = std::uint64_t(due);
    _owed = due - double(frames);
    // The time is used up even in silence, so a voice started later is not run through it.
    if (_mixer.VoiceCount() == 0) return;
    constexpr int BlockFrames = 1024;
    _block.resize(std::size_t(BlockFrames) * AudioFormat::Channels);
    _peak = 0;
    while (frames > 0 && _mixer.VoiceCount() > 0) {
        int n = int(std::min<std::uint64_t>(frames, BlockFrames));
        _mixer.Mix(_block.data(), n);
        for (int i = 0; i < n * AudioFormat::Channels; ++i) _peak = std::max(_peak, std::abs(_block[std::size_t(i)]));
        frames -= std::uint64_t(n);
    }
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(Mixer& mixer, const AudioFormat& format, bool anyDriver,
                                                     std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    bool standIn = driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "disk");
    if (!driver || (standIn && !anyDriver)) {
        error = std::string("the audio driver is '") + (driver ? driver : "none") + "'";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Built before the device opens because the callback's userdata needs its address, which
    // moving the unique_ptr does not change.
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(mixer, 0));
    SDL_AudioSpec want{};
    want.freq = format.rate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::Channels;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->_device = device;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (_device) SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL holds the device lock around this call, which is how Lock() keeps the main thread out of a
// running mix. With stereo floats, 8192 bytes are 1024 frames.
void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes)
{
    auto& output = *static_cast<SdlAudioOutput*>(self);
    output._mixer.Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float) * AudioFormat::Channels));
}

} // namespace Engine
