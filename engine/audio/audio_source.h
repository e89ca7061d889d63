#pragma once
// A source of sound on an object: its own clip (played, stopped, looped) and any number of
// overlapping one-shots. Volume, pitch and mute act on everything still sounding on the source,
// the one-shots included. A disabled source falls silent. A source may name a bus (see Audio):
// its plays start on that bus, and a voice keeps the bus it started on.

#include "engine/audio/mixer.h"
#include "engine/core/component.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Audio;
class AudioClip;

class AudioSource : public Component {
    KORVEND_COMPONENT(AudioSource)
public:
    AudioSource();

    void Describe(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Starts the source's clip from its beginning, replacing an earlier play of it (not the one-shots).
    void Play();
    // Silences everything on the source: its clip and its one-shots.
    void Stop();
    // Plays a clip once on top of whatever sounds; volume = the source's volume times `volumeScale`.
    void PlayOneShot(std::string_view clip, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    // Anything (clip or one-shot) still sounding, muted or not.
    bool IsPlaying() const;

    const std::string& bus() const { return _bus; }
    void SetBus(std::string bus) { _bus = std::move(bus); }
    const std::string& clip() const { return _clip; }
    void SetClip(std::string name) { _clip = std::move(name); }
    float volume() const { return _settings->volume; }
    void SetVolume(float volume);
    float pitch() const { return _settings->pitch; }
    void SetPitch(float pitch);
    bool mute() const { return _settings->mute; }
    void SetMute(bool mute);
    bool loop() const { return _settings->loop; }
    void SetLoop(bool loop);
    bool playOnEnable() const { return _playOnEnable; }
    void SetPlayOnEnable(bool play) { _playOnEnable = play; }

private:
    Audio& audio() const;
    void Push(SourceSettings settings);

    std::string _clip;
    std::string _bus; // empty: on no bus
    bool _playOnEnable = false;
    // Authored copies of the settings; the mixer reads _settings under the device lock.
    SourceSettings _authored;
    std::shared_ptr<SourceSettings> _settings;
};

} // namespace Engine
