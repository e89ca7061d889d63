#pragma once
// Where the content folder is: set by the program (--content), else the shipped one next to the
// executable, else the source tree's. Every file the engine reads by name resolves through it.

#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

class Runtime;

class ContentRoot {
public:
    explicit ContentRoot(Runtime&);

    const std::filesystem::path& path() const { return _path; }
    void SetPath(std::filesystem::path path) { _path = std::move(path); }

    // A relative name inside the content folder; nothing when it would reach outside it
    // (absolute paths, "..", empty names).
    std::optional<std::filesystem::path> Resolve(std::string_view relative) const;

    // The shipped content: `content/` beside the executable, or the source tree's.
    static std::filesystem::path DefaultPath();

private:
    std::filesystem::path _path;
};

} // namespace Engine
