#pragma once
// Where the content folder is. The program hands the path in (it knows where it was installed or
// built); the engine never looks for one itself. Every file the engine reads by name resolves
// through it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class Runtime;

class ContentRoot {
public:
    explicit ContentRoot(Runtime&) {}

    const std::filesystem::path& path() const { return _path; }
    void SetPath(std::filesystem::path path) { _path = std::move(path); }

    // A relative name inside the content folder; nothing when it would reach outside it
    // (absolute paths, "..", empty names).
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

private:
    std::filesystem::path _path;
};

} // namespace Engine
