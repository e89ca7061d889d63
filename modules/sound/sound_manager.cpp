/*
 * Plays effects by name or by asset through a single source, and mutes or unmutes effects and the
 * ambient track as two saved settings say. Setup builds the name index, subscribes to the settings
 * and starts the track; Start then applies the values the settings already hold. Playing itself is
 * left to SoundData, which decides whether a sound may start and counts it. Subscriptions end on
 * disable or destruction, whichever comes first.
 */
#include "modules/sound/sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

namespace Loomwork::Modules::SoundSystem {
namespace {

constexpr const char* ReportSection = "sounds";

void MuteUnless(const Engine::Ref<Engine::AudioSource>& source, bool heard)
{
    if (source) source->SetMute(!heard);
}

// Every start on the effects bus by clip, with how many were heard and how many muted.
nlohmann::json EffectsReport(const Engine::Audio& audio)
{
    // The totals are summed from the clips: one heard 3 times and muted once and another heard
    // twice give 5 heard and 1 muted.
    std::uint64_t heard = 0, muted = 0;
    nlohmann::json clips = nlohmann::json::object();
    for (const auto& [clip, count] : audio.BusPlays(Engine::EffectsBus)) {
        clips[clip] = {{"heard", count.heard}, {"muted", count.muted}};
        heard += count.heard;
        muted += count.muted;
    }
    return {{"heard", heard}, {"muted", muted}, {"clips", clips}};
}

} // namespace

Engine::InstanceRef<SoundManager> SoundManager::Instance;

void SoundManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    const std::string where = "SoundManager '" + gameObject().Path() + "': ";

    // Old subscriptions are dropped first, or a second Setup would have a setting call this
    // manager twice per change.
    Unsubscribe();
    _sounds.clear();
    for (std::size_t i = 0; i < allSounds.size(); ++i) {
        const auto& sound = allSounds[i];
        if (!sound) {
            Engine::Log::Error(where + "allSounds[" + std::to_string(i) + "] names no sound; it is left out");
            continue;
        }
        // On a taken name emplace inserts nothing and `kept` points at the earlier sound, which
        // the warning then names as the one played.
        auto [kept, added] = _sounds.emplace(sound->SoundName(), sound);
        if (!added)
            Engine::Log::Warning(where + "two sounds are named \"" + sound->SoundName() + "\" (" +
                                 kept->second->name() + " and " + sound->name() + "); " + kept->second->name() +
                                 ", listed first, is the one played");
    }

    if (!sfxAudioSource) Engine::Log::Error(where + "sfxAudioSource is not set; no effect can be heard");
    else if (sfxAudioSource->bus().empty()) sfxAudioSource->SetBus(std::string(Engine::EffectsBus));
    if (!ambientAudioSource) Engine::Log::Error(where + "ambientAudioSource is not set; there is no ambient track");
    // The callback holds a plain `this`, so the subscription must be gone before the manager is;
    // OnDisable and the destructor see to it.
    if (ambientSettings)
        _ambientSubscription =
            ambientSettings->OnValueChanged.Add([this](bool on) { MuteUnless(ambientAudioSource, on); });
    else Engine::Log::Error(where + "ambientSettings is not set; the ambient track is never muted");
    if (sfxSoundSettings) _sfxSubscription = sfxSoundSettings->OnValueChanged.Add([this](bool on) { HearEffects(on); });
    else Engine::Log::Error(where + "sfxSoundSettings is not set; effects are never muted");

    if (ambientAudioSource) {
        ambientAudioSource->SetLoop(true);
        ambientAudioSource->SetPlayOnEnable(true);
        // A source that is not enabled yet starts when it is.
        if (ambientAudioSource->IsActiveAndEnabled()) ambientAudioSource->Play();
    }

    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<SoundManager>(this)] {
        nlohmann::json plays = nlohmann::json::object();
        if (!self) return plays;
        for (const auto& [name, sound] : self->_sounds) plays[name] = sound->PlayCount();
        // The click sound is played from its own field and need not be in the index, so its count
        // is added here.
        if (self->click) plays[self->click->SoundName()] = self->click->PlayCount();
        plays["effects"] = EffectsReport(self->runtime().Service<Engine::Audio>());
        return plays;
    });
}

void SoundManager::Start()
{
    // Settings loaded before this manager's set-up were not heard through the subscription.
    if (ambientSettings) MuteUnless(ambientAudioSource, ambientSettings->CurrentValue());
    if (sfxSoundSettings) HearEffects(sfxSoundSettings->CurrentValue());
}

void SoundManager::HearEffects(bool on)
{
    // The source is muted as well as the bus, since it may be authored on a different bus, which
    // the bus mute would not reach.
    MuteUnless(sfxAudioSource, on);
    runtime().Service<Engine::Audio>().SetBusMute(Engine::EffectsBus, !on);
}

void SoundManager::TryPlay(std::string_view soundName)
{
    auto it = _sounds.find(soundName);
    if (it != _sounds.end()) it->second->PlayOneShot(sfxAudioSource.Get());
}

void SoundManager::PlaySound(const std::shared_ptr<SoundData>& soundData)
{
    if (soundData) soundData->PlayOneShot(sfxAudioSource.Get());
}

void SoundManager::Click() { PlaySound(click); }

void SoundManager::Unsubscribe()
{
    // An id of 0 means no subscription; clearing both ids below makes a repeated call harmless, as
    // when the destructor follows OnDisable.
    if (_ambientSubscription && ambientSettings) ambientSettings->OnValueChanged.Remove(_ambientSubscription);
    if (_sfxSubscription && sfxSoundSettings) sfxSoundSettings->OnValueChanged.Remove(_sfxSubscription);
    _ambientSubscription = 0;
    _sfxSubscription = 0;
}

void SoundManager::OnDisable() { Unsubscribe(); }

SoundManager::~SoundManager() { Unsubscribe(); }

void SoundManager::OnDestroy()
{
    // Nothing is torn down once another manager has taken over `Instance`, since the section name
    // is shared.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::SoundSystem
