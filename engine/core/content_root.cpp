/*
 * Joins a relative name to the content path, refusing rooted names and parent steps.
 */
#include "engine/core/content_root.h"

namespace Engine {

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view relative) const
{
    if (relative.empty() || relative.find('\0') != std::string_view::npos) return std::nullopt;
    std::filesystem::path rel{std::string(relative)};
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return std::nullopt;
    // Tested before normalising, which would fold "a/../b" into "b" and hide the parent step.
    for (auto& part : rel)
        if (part == "..") return std::nullopt;
    return _path / rel.lexically_normal();
}

} // namespace Engine
