#pragma once
// Finding and reading content files. Every name goes through ContentRoot, so no scene, template
// or asset name can reach outside the content folder. Files are JSON with // and /* */ comments.

#include "engine/content/content_problems.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

enum class ContentKind { Scene, Template, Asset };

struct ContentFile {
    std::string display;        // "content/scenes/Demo.json", used in every message
    std::filesystem::path path; // where it is on disk
};

// "scenes", "templates" or "assets".
const char* ContentFolder(ContentKind kind);
// The file of a named scene, template or asset; reports and gives nothing for a name that
// would leave the content folder (absolute, "..", empty).
std::optional<ContentFile> ResolveContent(Runtime& runtime, ContentKind kind, std::string_view name);
// A file by its path inside the content folder ("build.json"); reports like ResolveContent.
std::optional<ContentFile> ResolveContentFile(Runtime& runtime, std::string_view relative);

// Reads and parses a file; a missing file or a syntax error (with line and column) is reported.
std::optional<nlohmann::json> ReadContentJson(Runtime& runtime, const ContentFile& file);
// Deepest nesting of lists and objects a content file may have; deeper files are refused whole.
constexpr std::size_t MaxContentDepth = 64;

// Parses text that came from `display`; syntax errors (with line and column), numbers out of
// range and nesting deeper than MaxContentDepth go to `problems`.
std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& display,
                                               ContentProblems& problems);

// A short rendering of a JSON value for messages: `"fast"`, `12`, `[1,2,3]`, `an object`.
std::string DescribeJson(const nlohmann::json& value);

} // namespace Engine
