#pragma once
// Where the program finds the shipped content when --content does not say: relative to its own
// folder, so an installed copy works wherever it was put and never reaches back to the machine
// that built it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Korvend::App {

// The places looked at, in order: the installed layout (<prefix>/bin/korvend beside
// <prefix>/share/korvend/content), then the build tree's (<build>/app/korvend beside the
// <build>/content link that configuring makes).
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& programDir);

// The first candidate that holds a build list; nothing when none does.
std::optional<std::filesystem::path> FindContent(const std::filesystem::path& programDir);

// The error line for a program that found no content: every place it looked, and the way out.
std::string NoContentMessage(const std::filesystem::path& programDir);

// The folder the running program was started from; empty when the system cannot say.
std::filesystem::path ProgramDir();

} // namespace Korvend::App
