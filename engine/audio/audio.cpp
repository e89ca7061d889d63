/*
 * Owns the clip cache, the buses, the mixer and its output, and keeps count of what was started.
 * Calls that change or read voices first catch up, so that sound until now is mixed under the old
 * state, and then hold an AudioLock while they touch the mixer or settings shared with it. The
 * constructor falls back to the null output when no device was opened, so the other methods use
 * _output without a check.
 */
#include "engine/audio/audio.h"

#include "engine/core/content_root.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <algorithm>

namespace Engine {

Audio::Audio(Runtime& runtime) : _runtime(runtime)
{
    const RuntimeOptions& options = runtime.options();
    if (!options.headless || options.deviceAudio) {
        std::string error;
        _output = SdlAudioOutput::Open(_mixer, _format, options.deviceAudio, error);
        if (!_output) Log::Warning("No audio device (" + error + "): the game runs without sound");
    }
    if (!_output) UseNullDevice();
    runtime.hooks().audio = [this] { CatchUp(); };
}

Audio::~Audio()
{
    // The hook captured `this`; left in place, the runtime could call into a destroyed service.
    _runtime.hooks().audio = nullptr;
    // The device thread must stop before the mixer goes.
    _output.reset();
}

void Audio::UseNullDevice()
{
    if (_output && _output->IsNull()) return;
    // The old output goes before the new one is made, so the two never work on the one mixer
    // together.
    _output.reset();
    _output = std::make_unique<NullAudioOutput>(_mixer, _format, _runtime.time().unscaledTime);
}

std::shared_ptr<const AudioClip> Audio::Clip(std::string_view name)
{
    // "Click" and "Click.wav" become the same key and share one cache entry.
    std::string key(name.ends_with(".wav") ? name.substr(0, name.size() - 4) : name);
    if (auto it = _clips.find(key); it != _clips.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    auto path = _runtime.Service<ContentRoot>().Resolve("sounds/" + key + ".wav");
    if (!path) {
        Log::Error("Audio clip '" + std::string(name) + "': the name reaches outside the content folder");
    } else {
        std::string error;
        clip = AudioClip::LoadWav(*path, key, _format, error);
        if (!clip)
            Log::Error("Audio clip '" + std::string(name) + "' cannot be loaded from " + path->string() + ": " + error);
    }
    _clips.emplace(std::move(key), clip);
    return clip;
}

void Audio::CatchUp() { _output->CatchUp(_runtime.time().unscaledTime); }

// The same name gives the same shared object each time, and Start passes that object to the mixer.
// This is how a mute set later reaches voices that already sound.
std::shared_ptr<AudioBus> Audio::Bus(std::string_view name)
{
    auto it = _buses.find(name);
    if (it == _buses.end())
        it = _buses.emplace(std::string(name), std::make_shared<AudioBus>(AudioBus{std::string(name)})).first;
    return it->second;
}

void Audio::SetBusMute(std::string_view bus, bool mute)
{
    std::shared_ptr<AudioBus> settings = Bus(bus);
    CatchUp(); // what sounded until now sounded as before
    AudioLock lock(*_output);
    settings->mute = mute;
}

bool Audio::IsBusMuted(std::string_view bus) const
{
    // Asking about an unknown bus reads as unmuted and does not create it.
    auto it = _buses.find(bus);
    return it != _buses.end() && it->second->mute;
}

const std::map<std::string, BusPlayCount, std::less<>>& Audio::BusPlays(std::string_view bus) const
{
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::map<std::string, BusPlayCount, std::less<>> none;
    auto it = _busPlays.find(bus);
    return it == _busPlays.end() ? none : it->second;
}

void Audio::Start(std::shared_ptr<const AudioClip> clip, const std::shared_ptr<SourceSettings>& source,
                  std::string_view bus, float volumeScale, bool oneShot)
{
    if (!clip || !source) return;
    CatchUp();
    std::shared_ptr<AudioBus> onBus = bus.empty() ? nullptr : Bus(bus);
    float volume = source->volume * volumeScale;
    // Describes this moment only: a muted start is still recorded and still handed to the mixer. A
    // source volume of 0.5 with a scale of 0 counts as muted too.
    bool muted = source->mute || (onBus && onBus->mute) || volume <= 0;
    _recentPlays.push_back(
        AudioPlay{clip->name(), std::string(bus), oneShot, volume, source->pitch, muted, _runtime.time().unscaledTime});
    // One entry is added per start, so dropping one is enough to keep the limit. The counts below
    // are not reduced and cover the whole run.
    if (_recentPlays.size() > RecentPlaysKept) _recentPlays.pop_front();
    ++_playCounts[clip->name()];
    ++_playTotal;
    if (onBus) {
        auto& counts = _busPlays[onBus->name];
        auto it = counts.find(clip->name());
        if (it == counts.end()) it = counts.emplace(clip->name(), BusPlayCount{}).first;
        ++(muted ? it->second.muted : it->second.heard);
    }
    AudioLock lock(*_output);
    // A normal start replaces the source's main voice and leaves its one-shots alone. Stopping and
    // starting under one lock keeps the device from mixing between the two.
    if (!oneShot) _mixer.Stop(source.get(), true);
    _mixer.Start(std::move(clip), source, std::move(onBus), volumeScale, oneShot);
}

void Audio::Stop(const SourceSettings& source, bool mainOnly)
{
    CatchUp();
    AudioLock lock(*_output);
    _mixer.Stop(&source, mainOnly);
}

bool Audio::IsSounding(const SourceSettings& source)
{
    CatchUp();
    AudioLock lock(*_output);
    return _mixer.IsSounding(&source);
}

void Audio::Apply(SourceSettings& source, const SourceSettings& settings)
{
    CatchUp(); // what sounded until now sounded with the old settings
    AudioLock lock(*_output);
    // Overwritten in place because sounding voices refer to this same object; the lock keeps the
    // mixer from reading it half changed.
    source = settings;
}

int Audio::PlayCount(std::string_view clip) const
{
    auto it = _playCounts.find(clip);
    return it == _playCounts.end() ? 0 : it->second;
}

std::vector<VoiceInfo> Audio::Voices()
{
    CatchUp();
    AudioLock lock(*_output);
    return _mixer.Voices();
}

float Audio::LastPeak()
{
    CatchUp();
    // Only the null output measures a peak; for another kind the cast gives null and the answer is
    // 0.
    auto* null = dynamic_cast<NullAudioOutput*>(_output.get());
    return null ? null->LastPeak() : 0.0f;
}

} // namespace Engine
