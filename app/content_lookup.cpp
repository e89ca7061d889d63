/*
 * Works out where the content lies from the folder the program runs in, taking the first of two
 * places that holds a build.json. The search and the error message walk the same list, so the
 * message names just the places that were tried.
 */
#include "app/content_lookup.h"

#include <SDL.h>

#include <system_error>

namespace Korvend::App {

std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programDir)
{
    auto up = programDir.parent_path();
    return {up / "share" / "korvend" / "content", up / "content"};
}

std::optional<std::filesystem::path> FindContent(const std::filesystem::path& programDir)
{
    if (programDir.empty()) return std::nullopt;
    for (auto& candidate : ContentCandidates(programDir)) {
        std::error_code ec;
        // With an error_code a path that cannot be read counts as a miss instead of throwing.
        if (std::filesystem::is_regular_file(candidate / "build.json", ec)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::string NoContentMessage(const std::filesystem::path& programDir)
{
    if (programDir.empty())
        return "No content folder: the program cannot tell where it was started from; pass --content DIR";
    std::string places;
    for (auto& candidate : ContentCandidates(programDir))
        places += (places.empty() ? "" : ", ") + candidate.lexically_normal().string();
    return "No content folder with a build.json in " + places + "; pass --content DIR";
}

std::filesystem::path ProgramDir()
{
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    // For "/opt/k/bin/" parent_path() drops just the separator; left on, ContentCandidates would
    // look under bin instead of /opt/k.
    return dir.has_filename() ? dir : dir.parent_path(); // SDL ends it with a separator
}

} // namespace Korvend::App
