#include "modules/sound/sound_data.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "modules/sound/sound_manager.h"

namespace Loomwork::Modules::SoundSystem {

void SoundData::PlayOneShot(Engine::AudioSource* source)
{
    if (!isActive || !source || clip.empty()) return;
    Engine::Runtime& runtime = source->runtime();
    // A clip that is not among the sounds was reported once by the audio service.
    auto sound = runtime.Service<Engine::Audio>().Clip(clip);
    if (!sound) return;
    if (randomPitch) source->SetPitch(1 + runtime.random().Range(-pitchOffset, pitchOffset));
    source->PlayOneShot(std::move(sound), volume);
    ++_playCount;
}

void SoundData::Play()
{
    if (SoundManager::Instance) PlayOneShot(SoundManager::Instance->sfxAudioSource.Get());
}

} // namespace Loomwork::Modules::SoundSystem
