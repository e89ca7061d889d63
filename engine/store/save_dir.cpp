#include "engine/store/save_dir.h"

#include "engine/core/log.h"

#include <SDL.h>

#include <string>
#include <system_error>

#include <unistd.h>

namespace Engine {

std::filesystem::path DefaultSaveDir(const ProgramIdentity& identity)
{
    std::string why = "the program names no data folder";
    // An empty application name would make SDL hand out the data root itself, shared by every program.
    if (!identity.application.empty()) {
        if (char* pref = SDL_GetPrefPath(identity.organisation.c_str(), identity.application.c_str())) {
            std::filesystem::path dir(pref);
            SDL_free(pref);
            if (!dir.has_filename()) // SDL ends it with a separator
                dir = dir.parent_path();
            return dir;
        }
        why = SDL_GetError();
    }
    std::error_code ec;
    std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    std::string stem = identity.fileStem.empty() ? std::string() : identity.fileStem + "-";
    std::filesystem::path dir = temp / (stem + "saves-" + std::to_string(::getuid()));
    Log::Warning("stores: SDL has no user data folder (" + why + "); saving in " + dir.string() +
                 " instead, which the system may clear");
    return dir;
}

} // namespace Engine
