#include "engine/core/content_root.h"

#include <system_error>
#include <unistd.h>

namespace Engine {

ContentRoot::ContentRoot(Runtime&) : _path(DefaultPath()) {}

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view relative) const
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return _path / rel.lexically_normal();
}

std::filesystem::path ContentRoot::DefaultPath()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            auto candidate = dir / "content";
            if (std::filesystem::exists(candidate / "build.json", ec)) return candidate;
        }
    }
    return KORVEND_SOURCE_CONTENT;
}

} // namespace Engine
