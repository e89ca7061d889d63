/*
 * Finds content files and turns their text into JSON, reporting each failure to ContentProblems
 * and returning an empty optional instead of throwing. A name passes through ResolveContent, which
 * keeps it inside the content root, then ReadContentJson reads the bytes and ParseContentJson
 * parses them twice: first with a checker that limits nesting and locates errors, then into a
 * value. Every ContentFile carries a display path beside the real one, and problems quote the
 * display path.
 */
#include "engine/content/content_file.h"

#include "engine/core/content_root.h"
#include "engine/core/runtime.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace Engine {

namespace {

// Builds the path shown in problems from the root folder's own name, so "/home/game/content" and
// "scenes/A.json" give "content/scenes/A.json". A root written with a trailing slash has an empty
// filename, hence the step to its parent.
std::string DisplayOf(const ContentRoot& root, std::string_view relative)
{
    auto folder = root.path().filename();
    if (folder.empty()) folder = root.path().parent_path().filename();
    return folder.string() + "/" + std::string(relative);
}


// "number overflow parsing '1e400'" from "[json.exception.out_of_range.406] number overflow ...", and
// the part after "parse error at line 1, column 2: " for syntax errors.
std::string ErrorText(const nlohmann::json::exception& e)
{
    std::string what = e.what();
    if (auto bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    // The library's own line and column are cut away here because ParseContentJson puts its own in
    // front.
    if (what.starts_with("parse error"))
        if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    return what;
}

// Line and column, counted from 1, of the byte before `position` (the parser's bytes read so far).
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t position)
{
    std::size_t end = std::min<std::size_t>(position == 0 ? 0 : position - 1, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else ++column;
    }
    return {line, column};
}

// Follows the nesting while parsing and stops at the first error or at MaxContentDepth, keeping
// the path to the place ("objects[0].children[0]...").
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
public:
    // The results are kept in these fields because the parser's return value does not tell a depth
    // stop from a syntax error. At most one of the two flags is set, since either one ends the
    // parse.
    bool tooDeep = false, failed = false;
    std::string tooDeepAt, error;
    std::size_t errorPosition = 0;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override { return Open(false); }
    bool start_array(std::size_t) override { return Open(true); }
    bool key(string_t& name) override
    {
        // The parser reports a key only inside an object, so there is always a level to store it
        // in.
        _levels.back().key = name;
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) override
    {
        failed = true;
        errorPosition = position;
        error = ErrorText(e);
        return false;
    }

private:
    struct Level {
        bool array;
        std::size_t index = 0;
        std::string key;
    };
    static constexpr std::size_t ShownLevels = 6;

    // Called after each finished value. In an array the index therefore counts the elements
    // already done, which is also the index of the element being read.
    bool Value()
    {
        if (!_levels.empty() && _levels.back().array) ++_levels.back().index;
        return true;
    }
    bool Open(bool array)
    {
        // Exactly MaxContentDepth open levels are allowed; the next bracket stops the parse. The
        // path is taken before pushing, so it names the refused value: after {"a":[1,[ it would be
        // "a[1]".
        if (_levels.size() >= MaxContentDepth) {
            tooDeep = true;
            tooDeepAt = Path();
            return false;
        }
        _levels.push_back({array, 0, {}});
        return true;
    }
    bool Close()
    {
        // The closed container is itself a value of its parent, so the parent's index moves on,
        // but only once the container's own level is gone.
        _levels.pop_back();
        return Value();
    }
    std::string Path() const
    {
        std::string path;
        for (std::size_t i = 0; i < _levels.size() && i < ShownLevels; ++i) {
            // Appended piece by piece: GCC's Release builds warn falsely on "literal" + string.
            if (_levels[i].array) {
                path += '[';
                path += std::to_string(_levels[i].index);
                path += ']';
            } else {
                if (!path.empty()) path += '.';
                path += _levels[i].key;
            }
        }
        // The path is cut after six levels, as one at the depth limit would be too long to read.
        return _levels.size() > ShownLevels ? path + "..." : path;
    }

    std::vector<Level> _levels;
};

} // namespace

// These names are both folders on disk and part of the paths shown in problems.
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
        // The display path here is the root folder alone, since a refused name has no file inside
        // it to point at.
        runtime.Service<ContentProblems>().Report(
            {DisplayOf(root, ""), "", "", "",
             "the name '" + std::string(relative) + "' reaches outside the content folder"});
        return std::nullopt;
    }
    return ContentFile{DisplayOf(root, relative), *path};
}

std::optional<ContentFile> ResolveContent(Runtime& runtime, ContentKind kind, std::string_view name)
{
    auto& root = runtime.Service<ContentRoot>();
    // The name is checked without its folder as well as with it: "../x" leaves the root, yet
    // "scenes/../x.json" would still lie inside it and pass the later check.
    const char* folder = ContentFolder(kind);
    // The bare name is checked too: "/etc/x" would otherwise become the harmless "scenes/etc/x".
    if (!root.Resolve(name)) {
        std::string what = kind == ContentKind::Scene ? "scene" : kind == ContentKind::Template ? "template" : "asset";
        runtime.Service<ContentProblems>().Report(
            {DisplayOf(root, folder), "", "", "",
             what + " name '" + std::string(name) + "' reaches outside the content folder"});
        return std::nullopt;
    }
    return ResolveContentFile(runtime, std::string(folder) + "/" + std::string(name) + ".json");
}

std::optional<nlohmann::json> ParseContentJson(std::string_view text, const std::string& display,
                                               ContentProblems& problems)
{
    // A first pass that only checks, so that no later walk over the value (and the parser's own
    // errors) can overflow the stack or escape as an exception.
    DepthCheck check;
    // The last two flags reject text after the value and allow comments. The second parse must use
    // the same settings, or the two passes would disagree about which files are valid.
    nlohmann::json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, true, true);
    // Tested before the syntax errors, as the checker stopped the parser on purpose and recorded
    // no error text.
    if (check.tooDeep) {
        problems.Report(
            {display, "", "", check.tooDeepAt, "nested deeper than " + std::to_string(MaxContentDepth) + " levels"});
        return std::nullopt;
    }
    if (check.failed) {
        auto [line, column] = LineAndColumn(text, check.errorPosition);
        problems.Report({display, "", "", "",
                         "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + check.error});
        return std::nullopt;
    }
    try {
        // Errors are normally caught by the first pass; the handler turns whatever this one still
        // throws into a report.
        return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        problems.Report({display, "", "", "", ErrorText(e)});
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ReadContentJson(Runtime& runtime, const ContentFile& file)
{
    auto& problems = runtime.Service<ContentProblems>();
    // Binary mode keeps line endings untranslated, so the byte positions behind reported columns
    // match the file on disk.
    std::ifstream in(file.path, std::ios::binary);
    if (!in) {
        problems.Report({file.display, "", "", "", "the file is missing or cannot be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file arrives here as empty text and is reported as a syntax error, not as a missing
    // file.
    return ParseContentJson(text.str(), file.display, problems);
}

// Gives a short form of a value for messages such as "expected an object of fields, got ...".
// Numbers and booleans are written as JSON, while long or nested values are summarised.
std::string DescribeJson(const nlohmann::json& value)
{
    constexpr std::size_t Shown = 40;
    switch (value.type()) {
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: {
        // Only short lists of plain values are written out; others could be huge or deep.
        bool plain =
            value.size() <= 8 && std::none_of(value.begin(), value.end(), [](const nlohmann::json& item) {
                return item.is_structured() || (item.is_string() && item.get_ref<const std::string&>().size() > Shown);
            });
        // Dumped only after the checks above have bounded the work. [1,2,3] is shown as it stands,
        // while nine numbers, or a dump of more than 40 bytes, become "a list of" and the count.
        std::string text = plain ? value.dump() : "";
        return plain && text.size() <= Shown ? text : "a list of " + std::to_string(value.size());
    }
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() <= Shown) return value.dump();
        // Leaves room for the dots, then steps back to the start of a UTF-8 character, because
        // dump throws on a broken one. If byte 37 is the second byte of a character, the cut moves
        // to 36 and the whole character is left out.
        std::size_t cut = Shown - 3;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // not inside a character
        return nlohmann::json(text.substr(0, cut)).dump() + "...";
    }
    default: return value.dump();
    }
}

} // namespace Engine
