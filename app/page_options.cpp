#include "app/page_options.h"

#include <array>
#include <optional>

namespace Korvend::App {
namespace {

// A key is either a switch (1 on, 0 off) or names the option its value goes to.
struct PageKey {
    std::string_view key;
    std::string_view option;
    bool isSwitch;
};

// clang-format off
constexpr std::array<PageKey, 12> Keys = {{
    {"seed",      "--seed",         false},
    {"autoplay",  "--autoplay",     true},
    {"scene",     "--scene",        false},
    {"frames",    "--frames",       false},
    {"seconds",   "--seconds",      false},
    {"frametime", "--frame-time",   false},
    {"fast",      "--fast",         true},
    {"report",    "--print-report", true},
    {"renderer",  "--renderer",     false},
    {"pointer",   "--pointer",      true},
    {"debug",     "--debug",        true},
    {"stress",    "--stress",       false},
}};
// clang-format on

const PageKey* FindKey(std::string_view key)
{
    for (auto& known : Keys)
        if (known.key == key) return &known;
    return nullptr;
}

std::string KnownKeys()
{
    std::string names;
    for (auto& known : Keys) names += (names.empty() ? "" : ", ") + std::string(known.key);
    return names;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding; nothing when a '%' is not followed by two hex digits.
std::optional<std::string> Decode(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            int high = i + 2 < text.size() ? HexDigit(text[i + 1]) : -1;
            int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (high < 0 || low < 0) return std::nullopt;
            out += char(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// The message text of a failed parse, without the command line's own prefix and hint.
std::string Reason(std::string text)
{
    constexpr std::string_view prefix = "korvend: ";
    constexpr std::string_view hint = " (see korvend --help)\n";
    if (text.starts_with(prefix)) text.erase(0, prefix.size());
    if (text.ends_with(hint)) text.erase(text.size() - hint.size());
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

} // namespace

PageOptions ReadPageOptions(std::string_view query)
{
    PageOptions page;
    page.arguments = {"korvend"};
    if (query.starts_with('?')) query.remove_prefix(1);
    auto leaveOut = [&page](std::string_view pair, const std::string& why) {
        page.problems.push_back("korvend: page option '" + std::string(pair) + "' left out: " + why);
    };
    while (!query.empty()) {
        std::size_t end = query.find('&');
        std::string_view pair = query.substr(0, end);
        query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
        if (pair.empty()) continue;
        std::size_t equals = pair.find('=');
        auto key = Decode(pair.substr(0, equals));
        auto value = equals == std::string_view::npos ? std::optional<std::string>() : Decode(pair.substr(equals + 1));
        if (!key || (equals != std::string_view::npos && !value)) {
            leaveOut(pair, "a '%' that is not followed by two hex digits");
            continue;
        }
        const PageKey* known = FindKey(*key);
        if (!known) {
            leaveOut(pair, "no such key (the keys: " + KnownKeys() + ")");
            continue;
        }
        std::vector<std::string> added;
        if (known->isSwitch) {
            // A bare key switches on, as a bare flag does.
            if (value && *value != "1" && *value != "0") {
                leaveOut(pair, "use " + std::string(known->key) + "=1 or " + std::string(known->key) + "=0");
                continue;
            }
            if (!value || *value == "1") added = {std::string(known->option)};
        } else {
            if (!value) {
                leaveOut(pair, "it needs a value (" + std::string(known->key) + "=...)");
                continue;
            }
            // One word, so that no value can pass for an option of its own.
            added = {std::string(known->option) + "=" + *value};
        }
        // Checked with every key taken so far, so a clash with an earlier one is caught too.
        auto candidate = page.arguments;
        candidate.insert(candidate.end(), added.begin(), added.end());
        Options trial;
        ParseResult result = ParseArguments(candidate, trial);
        if (result.exitCode) {
            leaveOut(pair, Reason(result.text));
            continue;
        }
        page.arguments = std::move(candidate);
    }
    // Every key left in parsed together above, so this parse cannot fail.
    ParseArguments(page.arguments, page.options);
    return page;
}

} // namespace Korvend::App
