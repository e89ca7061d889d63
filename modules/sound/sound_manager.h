#pragma once
// Short effects by name on one audio source, one looping ambient track on another, each muted
// by its boolean saved setting. The effects setting mutes the engine's effects bus too, which the
// effects source and every feedback sound play on: one switch silences every effect of the game.
//
// The report's "sounds": plays of each sound by name, and "effects": every start on the effects
// bus ("heard", "muted" and the same per clip under "clips").

#include "core/setup.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "modules/save_value/save_value_bool.h"
#include "modules/sound/sound_data.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::SoundSystem {

class SoundManager : public Engine::Component, public Core::ISetup {
    KORVEND_COMPONENT(SoundManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<SoundManager> Instance;

    Engine::Ref<Engine::AudioSource> sfxAudioSource;
    Engine::Ref<Engine::AudioSource> ambientAudioSource; // its clip is authored on the source
    std::shared_ptr<SoundData> click;
    std::vector<std::shared_ptr<SoundData>> allSounds;
    std::shared_ptr<SaveValueSystem::SaveValueBool> ambientSettings;  // true: the ambient track is heard
    std::shared_ptr<SaveValueSystem::SaveValueBool> sfxSoundSettings; // true: effects are heard

    void Describe(Engine::FieldVisitor& v) override
    {
        v("sfxAudioSource", sfxAudioSource)("ambientAudioSource", ambientAudioSource)("click", click)(
            "allSounds", allSounds)("ambientSettings", ambientSettings)("sfxSoundSettings", sfxSoundSettings);
    }

    // Indexes the sounds by name (the first of a name wins), puts the effects source on the
    // effects bus unless it names one, follows both settings and starts the ambient loop.
    void Setup(Core::LoomworkManager& manager) override;

    // Plays the sound of that name; an unknown name plays nothing and says nothing.
    void TryPlay(std::string_view soundName);
    void PlaySound(const std::shared_ptr<SoundData>& soundData);
    void Click();

    // Mutes both sources by the settings as they are now.
    void Start() override;
    // Stops following the settings for good: nothing subscribes again on a later enable.
    void OnDisable() override;
    ~SoundManager() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    // The effects source and the effects bus, heard or muted.
    void HearEffects(bool on);

    std::map<std::string, std::shared_ptr<SoundData>, std::less<>> _sounds;
    int _ambientSubscription = 0;
    int _sfxSubscription = 0;
};

} // namespace Loomwork::Modules::SoundSystem
