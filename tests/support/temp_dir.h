#pragma once
// TempDir: a fresh empty folder under the system's temporary folder, removed with everything in it when the
// object goes (permissions are restored first, so tests may make parts of it read-only).

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine::Testing {

class TempDir {
public:
    explicit TempDir(std::string_view prefix = "korvend-test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Whole-file helpers for tests; they fail the current test (ADD_FAILURE) on I/O errors.
std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace Engine::Testing
