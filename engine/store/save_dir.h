#pragma once
// Where the stores live by default.

#include "engine/core/program_identity.h"

#include <filesystem>

namespace Engine {

// The program's user data folder, from SDL_GetPrefPath(organisation, application) (which creates it).
// When SDL cannot give one, a warning is logged and a folder under the system's temporary folder is
// used instead ("<fileStem>-saves-<uid>"). The stores' files go inside, e.g.
// DefaultSaveDir(identity) / SaveStore::DefaultFileName.
std::filesystem::path DefaultSaveDir(const ProgramIdentity& identity);

} // namespace Engine
