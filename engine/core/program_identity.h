#pragma once
// Who the running program is, as far as the engine has to name it: the window's title and the
// folders it keeps the player's files in. The program fills it in and hands it over with the
// runtime's options; the engine has no name of its own.

#include <string>

namespace Engine {

struct ProgramIdentity {
    std::string title; // the window's title; none when empty
    // The user's data folder, SDL_GetPrefPath(organisation, application). Players' saves live
    // there, so a program keeps these once it has shipped.
    std::string organisation;
    std::string application;
    std::string fileStem; // for folder names of the program's own, e.g. "<fileStem>-saves-<uid>"
};

} // namespace Engine
