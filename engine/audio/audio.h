#pragma once
// The audio service: clips by name from content/sounds/ (cached), the mixer and its output. Window runs
// play on the SDL audio device; headless runs, and machines without a usable device (one warning),
// mix into the null device, whose voices and play history tests read here. The null device mixes at
// the end of every frame, so that no frame pays for the sound of many.
//
// Sound runs on real time: a pause (time scale 0) does not stop it.
//
// Buses group sources by what they play: a source names its bus, and muting the bus silences at
// once every voice started on it, and every later one, whatever the source's own settings.

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/audio/mixer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

// The bus of a game's effect sounds: shots, hits, clicks. Whoever owns the effects setting mutes it.
inline constexpr std::string_view EffectsBus = "Effects";

// One start of a clip, as it was asked for.
struct AudioPlay {
    std::string clip;
    std::string bus;
    bool oneShot;
    float volume; // source volume times the one-shot's scale
    float pitch;
    bool muted;  // the source or its bus muted, or no volume: nothing of it was heard at its start
    double time; // real seconds
};

// Starts of one clip on one bus over a run.
struct BusPlayCount {
    std::uint64_t heard = 0;
    std::uint64_t muted = 0;
};

class Audio {
public:
    explicit Audio(Runtime& runtime);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    const AudioFormat& format() const { return _format; }

    // "Click" (or "Click.wav") from content/sounds/; null when missing or broken, with one error per name.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    // ---- buses ----
    // Mutes or unmutes a bus (made on first use), the voices already sounding on it included.
    void SetBusMute(std::string_view bus, bool mute);
    bool IsBusMuted(std::string_view bus) const;
    // The bus's starts of the run by clip name; empty for a bus nothing started on.
    const std::map<std::string, BusPlayCount, std::less<>>& BusPlays(std::string_view bus) const;

    // ---- used by audio sources ----
    // `bus` empty: on no bus.
    void Start(std::shared_ptr<const AudioClip> clip, const std::shared_ptr<SourceSettings>& source,
               std::string_view bus, float volumeScale, bool oneShot);
    void Stop(const SourceSettings& source, bool mainOnly);
    bool IsSounding(const SourceSettings& source);
    // Changes what a source applies to its sounding voices.
    void Apply(SourceSettings& source, const SourceSettings& settings);

    // ---- the device ----
    bool IsNullDevice() const { return _output->IsNull(); }
    // Leaves the device for the null one (tests of window runs; a device that went away).
    void UseNullDevice();

    // ---- what played (every device) and what sounds now ----
    // The latest starts, oldest first; a long run keeps only the last RecentPlaysKept of them.
    static constexpr std::size_t RecentPlaysKept = 256;
    const std::deque<AudioPlay>& RecentPlays() const { return _recentPlays; }
    // Starts of the whole run, in all and of one clip.
    std::uint64_t PlayTotal() const { return _playTotal; }
    int PlayCount(std::string_view clip) const;
    std::vector<VoiceInfo> Voices();
    // The null device's loudest sample since sound was last mixed; 0 on the SDL device.
    float LastPeak();

private:
    // The null device mixes up to now before anything about voices changes or is read.
    void CatchUp();
    std::shared_ptr<AudioBus> Bus(std::string_view name);

    Runtime& _runtime;
    AudioFormat _format;
    Mixer _mixer;
    std::unique_ptr<AudioOutput> _output;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips; // null: known to be missing
    std::deque<AudioPlay> _recentPlays;
    std::map<std::string, int, std::less<>> _playCounts;
    std::map<std::string, std::shared_ptr<AudioBus>, std::less<>> _buses;
    std::map<std::string, std::map<std::string, BusPlayCount, std::less<>>, std::less<>> _busPlays;
    std::uint64_t _playTotal = 0;
};

} // namespace Engine
