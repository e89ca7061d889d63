#pragma once
// An authored sound effect: a clip from content/sounds/ with its volume and random pitch,
// played as an overlapping one-shot on an audio source.

#include "engine/content/asset.h"

#include <string>

namespace Engine {
class AudioSource;
}

namespace Loomwork::Modules::SoundSystem {

class SoundData : public Engine::Asset {
    KORVEND_ASSET(SoundData)
public:
    std::string soundName = "Name";
    std::string clip;          // a clip of content/sounds/, by name; empty: none
    float volume = 1;          // authored within 0.1 to 1.5
    float pitchOffset = 0.25f; // authored within 0.1 to 1.5
    bool randomPitch = true;
    bool isActive = true;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("soundName", soundName)
            .File("clip", clip, Engine::ContentFileKind::Sound)("volume", volume)("pitchOffset", pitchOffset)(
                "randomPitch", randomPitch)("isActive", isActive);
    }

    const std::string& SoundName() const { return soundName; }

    // Starts a one-shot on `source` (a random pitch first when asked for); an inactive sound,
    // a missing source or a clip that cannot be found play nothing.
    void PlayOneShot(Engine::AudioSource* source);
    // PlayOneShot on the sound manager's effects source.
    void Play();

    // One-shots started so far in this run, muted sources included.
    int PlayCount() const { return _playCount; }

private:
    int _playCount = 0;
};

} // namespace Loomwork::Modules::SoundSystem
