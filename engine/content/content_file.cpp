#include "engine/content/content_file.h"

#include "engine/core/content_root.h"
#include "engine/core/runtime.h"

#include <fstream>
#include <sstream>

namespace Engine {

namespace {

std::string DisplayOf(const ContentRoot& root, std::string_view relative)
{
    auto folder = root.path().filename();
    if (folder.empty()) folder = root.path().parent_path().filename();
    return folder.string() + "/" + std::string(relative);
}

} // namespace

const char* ContentFolder(ContentKind kind)
{
    switch (kind) {
    case ContentKind::Scene: return "scenes";
    case ContentKind::Template: return "templates";
    case ContentKind::Asset: return "assets";
    }
    return "";
}

std::optional<ContentFile> ResolveContentFile(Runtime& runtime, std::string_view relative)
{
    auto& root = runtime.Service<ContentRoot>();
    auto path = root.Resolve(relative);
    if (!path) {
        runtime.Service<ContentProblems>().Report(
            {DisplayOf(root, ""), "", "", "", "the name '" + std::string(relative) + "' reaches outside the content folder"});
        return std::nullopt;
    }
    return ContentFile{DisplayOf(root, relative), *path};
}

std::optional<ContentFile> ResolveContent(Runtime& runtime, ContentKind kind, std::string_view name)
{
    auto& root = runtime.Service<ContentRoot>();
    const char* folder = ContentFolder(kind);
    // The bare name is checked too: "/etc/x" would otherwise become the harmless "scenes/etc/x".
    if (!root.Resolve(name)) {
        std::string what = kind == ContentKind::Scene ? "scene" : kind == ContentKind::Template ? "template" : "asset";
        runtime.Service<ContentProblems>().Report({DisplayOf(root, folder), "", "", "",
                                                   what + " name '" + std::string(name) +
                                                       "' reaches outside the content folder"});
        return std::nullopt;
    }
    return ResolveContentFile(runtime, std::string(folder) + "/" + std::string(name) + ".json");
}

std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& display,
                                               ContentProblems& problems)
{
    try {
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // Line and column of the byte where parsing stopped, counted from 1.
        std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') { ++line; column = 1; }
            else ++column;
        }
        std::string what = e.what();
        if (auto at = what.find("parse error"); at != std::string::npos)
            if (auto colon = what.find(": ", at); colon != std::string::npos) what = what.substr(colon + 2);
        problems.Report({display, "", "", "",
                         "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what});
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadContentJson(Runtime& runtime, const ContentFile& file)
{
    auto& problems = runtime.Service<ContentProblems>();
    std::ifstream in(file.path, std::ios::binary);
    if (!in) {
        problems.Report({file.display, "", "", "", "the file is missing or cannot be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseContentJson(text.str(), file.display, problems);
}

std::string DescribeJson(const nlohmann::json& value)
{
    switch (value.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: {
        std::string text = value.dump();
        return text.size() > 40 ? "a list of " + std::to_string(value.size()) : text;
    }
    case nlohmann::json::value_t::null: return "null";
    default: {
        std::string text = value.dump();
        return text.size() > 40 ? text.substr(0, 37) + "..." : text;
    }
    }
}

} // namespace Engine
