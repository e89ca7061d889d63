#pragma once
// Runs the korvend program as a child process (no shell) and reads what it wrote.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Korvend::App::Testing {

struct Result {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs `command` (its first word looked up on PATH) in `workingDir` (empty: this one) with the
// dummy video and audio drivers and the extra environment `env`.
Result RunCommand(std::vector<std::string> command, const std::filesystem::path& workingDir = {},
                  const std::vector<std::pair<std::string, std::string>>& env = {});
// Runs KORVEND_EXE with `args`.
Result RunProgram(std::vector<std::string> args);
// Starts KORVEND_EXE the same way with its output discarded, and returns at once with its process id.
pid_t StartProgram(std::vector<std::string> args);
// The JSON in a file; a discarded value when it is missing or broken.
nlohmann::json ReadJson(const std::filesystem::path& file);

} // namespace Korvend::App::Testing
