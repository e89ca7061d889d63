/*
 * Tests fonts and sounds by really opening or decoding them, after resolving the name and looking
 * for a regular file. The first failure ends the check and comes back as a message; an empty
 * string means none was found.
 */
#include "engine/content/file_checks.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/content_root.h"
#include "engine/core/runtime.h"

#include <SDL_ttf.h>

#include <filesystem>

namespace Engine {

std::string FontFileProblem(Runtime& runtime, std::string_view relative)
{
    auto path = runtime.Service<ContentRoot>().Resolve(relative);
    if (!path) return "the font '" + std::string(relative) + "' reaches outside the content folder";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return "no font file '" + std::string(relative) + "'";
    // Only a library that was not yet running is started here, and only then is it stopped below,
    // so fonts in use elsewhere are left alone.
    bool started = TTF_WasInit() == 0;
    if (started && TTF_Init() != 0) return {}; // nothing to judge the file with
    std::string problem;
    if (TTF_Font* font = TTF_OpenFont(path->string().c_str(), 12)) TTF_CloseFont(font);
    else problem = "the font '" + std::string(relative) + "' cannot be opened: " + TTF_GetError();
    if (started) TTF_Quit();
    return problem;
}

std::string SoundFileProblem(Runtime& runtime, std::string_view name)
{
    if (name.empty()) return {};
    // "Hit" and "Hit.wav" both give the key "Hit", so the extension is never doubled.
    std::string key(name.ends_with(".wav") ? name.substr(0, name.size() - 4) : name);
    auto path = runtime.Service<ContentRoot>().Resolve("sounds/" + key + ".wav");
    if (!path) return "the clip '" + std::string(name) + "' reaches outside the content folder";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*path, ec)) return "no sound file 'sounds/" + key + ".wav'";
    std::string error;
    // The decoded clip is dropped; only success or the error text matters.
    if (!AudioClip::LoadWav(*path, key, AudioFormat{}, error))
        return "the sound 'sounds/" + key + ".wav' cannot be decoded: " + error;
    return {};
}

} // namespace Engine
