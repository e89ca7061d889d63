/*
 * Makes a uniquely named folder that lives as long as its TempDir object, and reads and writes
 * whole files in binary mode. Failing to make the folder, or to open or write a file, fails the
 * running test without ending it.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine::Testing {

TempDir::TempDir(std::string_view prefix)
{
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in the string's own buffer, so `pattern` holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
        return;
    }
    _path = pattern;
}

TempDir::~TempDir()
{
    // Empty when mkdtemp failed, so there is nothing to remove.
    if (_path.empty()) return;
    std::error_code ec;
    // Give back write and search rights so that remove_all can go everywhere.
    for (auto it = std::filesystem::recursive_directory_iterator(_path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    // The loop visits only what is inside the folder, so the folder itself gets its rights back
    // here.
    std::filesystem::permissions(_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(_path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out) ADD_FAILURE() << "cannot write " << file;
}

} // namespace Engine::Testing
