#pragma once
// Where mixed sound goes: the SDL audio device (mixed on its thread), or the null device of headless
// runs and machines without sound, mixed on the main thread by elapsed real time so that tests can
// see what played.

#include "engine/audio/mixer.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool IsNull() const = 0;
    // Held while the main thread touches voices or source settings.
    virtual void Lock() {}
    virtual void Unlock() {}
    // Brings the mix up to `now` (real seconds); only the null device mixes here.
    virtual void CatchUp(double /*now*/) {}
};

class AudioLock {
public:
    explicit AudioLock(AudioOutput& output) : _output(output) { _output.Lock(); }
    ~AudioLock() { _output.Unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    AudioOutput& _output;
};

class NullAudioOutput : public AudioOutput {
public:
    NullAudioOutput(Mixer& mixer, AudioFormat format, double now) : _mixer(mixer), _format(format), _mixedUntil(now) {}
    bool IsNull() const override { return true; }
    void CatchUp(double now) override;
    // The loudest sample of the last catch-up that had voices to mix.
    float LastPeak() const { return _peak; }

private:
    Mixer& _mixer;
    AudioFormat _format;
    double _mixedUntil;
    double _owed = 0; // fractions of a frame carried to the next catch-up
    float _peak = 0;
    std::vector<float> _block;
};

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device in `format`; null, with `error` saying why, when there is no real
    // one. With `anyDriver` SDL's stand-in drivers ("disk", "dummy") count as devices.
    static std::unique_ptr<SdlAudioOutput> Open(Mixer& mixer, const AudioFormat& format, bool anyDriver,
                                                std::string& error);
    ~SdlAudioOutput() override;
    bool IsNull() const override { return false; }
    void Lock() override { SDL_LockAudioDevice(_device); }
    void Unlock() override { SDL_UnlockAudioDevice(_device); }

private:
    SdlAudioOutput(Mixer& mixer, SDL_AudioDeviceID device) : _mixer(mixer), _device(device) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    Mixer& _mixer;
    SDL_AudioDeviceID _device;
};

} // namespace Engine
