/*
 * Turns a component's fields and calls into voices on the Audio service. Each start passes the
 * same shared settings object, so later changes reach sounds already playing, and that object's
 * address also picks out this source's voices for stopping and querying. The setters change a copy
 * of the authored settings and go through Push, which clamps and publishes them.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace Engine {

AudioSource::AudioSource() : _settings(std::make_shared<SourceSettings>()) {}

void AudioSource::Describe(FieldVisitor& v)
{
    v.File("clip", _clip, ContentFileKind::Sound)("bus", _bus)("volume", _authored.volume)("pitch", _authored.pitch)(
        "mute", _authored.mute)("loop", _authored.loop)("playOnEnable", _playOnEnable);
}

Audio& AudioSource::audio() const { return runtime().Service<Audio>(); }

// The authored copy keeps the clamped values, so a pitch of 9 is remembered as 8 and a volume of
// -1 as 0.
void AudioSource::Push(SourceSettings settings)
{
    settings.volume = std::max(0.0f, settings.volume);
    settings.pitch = std::clamp(settings.pitch, 0.0f, 8.0f);
    _authored = settings;
    audio().Apply(*_settings, settings);
}

// Describe binds the fields straight to _authored, past the clamping; this push brings loaded
// values into range and into the shared settings.
void AudioSource::Awake() { Push(_authored); }

void AudioSource::OnEnable()
{
    if (_playOnEnable) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play()
{
    if (_clip.empty()) return;
    audio().Start(audio().Clip(_clip), _settings, _bus, 1, false);
}

void AudioSource::Stop() { audio().Stop(*_settings, false); }

void AudioSource::PlayOneShot(std::string_view clip, float volumeScale)
{
    if (clip.empty()) return;
    PlayOneShot(audio().Clip(clip), volumeScale);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale)
{
    audio().Start(std::move(clip), _settings, _bus, std::max(0.0f, volumeScale), true);
}

bool AudioSource::IsPlaying() const { return audio().IsSounding(*_settings); }

void AudioSource::SetVolume(float volume)
{
    SourceSettings s = _authored;
    s.volume = volume;
    Push(s);
}

void AudioSource::SetPitch(float pitch)
{
    SourceSettings s = _authored;
    s.pitch = pitch;
    Push(s);
}

void AudioSource::SetMute(bool mute)
{
    SourceSettings s = _authored;
    s.mute = mute;
    Push(s);
}

void AudioSource::SetLoop(bool loop)
{
    SourceSettings s = _authored;
    s.loop = loop;
    Push(s);
}

} // namespace Engine
