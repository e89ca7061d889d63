/*
 * Turns a WAV file into a clip of interleaved stereo floats at the mixer's rate. SDL decodes the
 * file, the conversion runs inside one buffer, and the whole frames are copied into the clip. A
 * failed step fills `error` and returns null.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>

namespace Engine {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name,
                                              const AudioFormat& format, std::string& error)
{
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wav, &data, &length)) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, AudioFormat::Channels, format.rate) <
        0) {
        error = std::string("unsupported sample format: ") + SDL_GetError();
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and may need len_mult times the source size on the way.
    std::vector<Uint8> buffer(std::size_t(length) * std::size_t(cvt.len_mult));
    std::memcpy(buffer.data(), data, length);
    SDL_FreeWAV(data);
    cvt.buf = buffer.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = std::string("conversion failed: ") + SDL_GetError();
        return nullptr;
    }
    // len_cvt is set by a conversion; without one the source length holds.
    std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : length;
    std::size_t count = bytes / sizeof(float);
    // Drops an incomplete last frame: 7 floats become 6.
    count -= count % AudioFormat::Channels;
    std::vector<float> samples(count);
    std::memcpy(samples.data(), buffer.data(), count * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

} // namespace Engine
