#pragma once
// Where the stores live by default.

#include <filesystem>

namespace Engine {

// The user's data folder for Korvend, from SDL_GetPrefPath("Korvend", "Korvend") (which creates it). When SDL
// cannot give one, a warning is logged and a folder under the system's temporary folder is used instead
// ("korvend-saves-<uid>"). The stores' files go inside, e.g. DefaultSaveDir() / SaveStore::DefaultFileName.
std::filesystem::path DefaultSaveDir();

} // namespace Engine
