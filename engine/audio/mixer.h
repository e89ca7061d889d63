#pragma once
// Our mixer: voices of clips, each resampled (linear interpolation) by its source's pitch and scaled
// by its volume, summed into interleaved float stereo. The device thread calls Mix; everything that
// touches voices from the main thread holds the device lock (see AudioOutput).

#include "engine/audio/audio_clip.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// What a source applies to everything still sounding on it.
struct SourceSettings {
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    bool loop = false; // the source's own clip (one-shots never loop)
};

// A group of sources that one switch mutes together (a game's effects, its music): what it applies
// to every voice started on it, sounding ones included.
struct AudioBus {
    std::string name;
    bool mute = false;
};

// A voice as the main thread may see it.
struct VoiceInfo {
    std::string clip;
    double position; // in frames of the clip
    std::string bus; // empty: on no bus
    float gain;      // volume after the source's and the bus's mute
    float pitch;
    bool oneShot;
    bool looping;
};

class Mixer {
public:
    // Starts a voice from the clip's beginning; `bus` may be null.
    void Start(std::shared_ptr<const AudioClip> clip, std::shared_ptr<const SourceSettings> source,
               std::shared_ptr<const AudioBus> bus, float volumeScale, bool oneShot);
    // Stops the voices of `source`; with `mainOnly` its one-shots go on.
    void Stop(const SourceSettings* source, bool mainOnly);
    void StopAll() { _voices.clear(); }
    bool IsSounding(const SourceSettings* source) const;
    std::vector<VoiceInfo> Voices() const;
    std::size_t VoiceCount() const { return _voices.size(); }

    // Adds `frames` stereo frames of every voice into `out` (zeroed first); finished voices go.
    void Mix(float* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<const SourceSettings> source;
        std::shared_ptr<const AudioBus> bus;
        float volumeScale;
        bool oneShot;
        double position = 0;
        bool done = false;
    };
    void MixVoice(Voice& v, float* out, int frames);

    std::vector<Voice> _voices;
};

} // namespace Engine
