/*
 * Sends each log line to stderr, if the terminal is on, and then to the attached sinks, all
 * through one shared state. One parser handles the colour mark-up: a first pass checks that the
 * tags balance, and a second either turns them into ANSI codes or drops them. Sinks receive the
 * text with its mark-up intact.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace Engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool terminal = true;
    // Colour codes are used only when stderr is a terminal, tested once when the state is created.
    bool colour = isatty(2) != 0;
};

LogState& State()
{
    // Built on first use, so logging works even from another file's static initialisers.
    static LogState state;
    return state;
}

const std::map<std::string, const char*, std::less<>>& AnsiColours()
{
    // These are the parameters of the ANSI sequence "ESC[...m"; keys are lower case because names
    // are lowered before the lookup.
    static const std::map<std::string, const char*, std::less<>> colours = {
        {"black", "30"},        {"red", "31"},  {"green", "32"}, {"yellow", "33"}, {"blue", "34"},
        {"magenta", "35"},      {"cyan", "36"}, {"white", "37"}, {"grey", "90"},   {"gray", "90"},
        {"orange", "38;5;208"}, {"lime", "92"}, {"aqua", "96"},  {"purple", "35"},
    };
    return colours;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    // Taking unsigned char keeps bytes above 127 from reaching tolower as negative values, which
    // it does not accept.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

// Walks the text: plain characters go to `onText`, the colour of each well-formed opening tag to
// `onOpen`, its closing tag to `onClose`.
template <class OnText, class OnOpen, class OnClose>
void ParseMarkup(std::string_view text, OnText onText, OnOpen onOpen, OnClose onClose)
{
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            std::string_view rest = text.substr(i);
            // Eight characters are enough to recognise either tag in any letter case: "<color="
            // has seven and "</color>" eight.
            std::string lower = Lower(rest.substr(0, std::min<std::size_t>(rest.size(), 8)));
            if (lower.rfind("<color=", 0) == 0) {
                std::size_t end = rest.find('>');
                // The name must not be empty, and no other '<' may come before the '>'. A tag that
                // fails this is passed on as plain text.
                if (end != std::string_view::npos && end > 7 && rest.find('<', 1) > end) {
                    onOpen(rest.substr(7, end - 7));
                    ++depth;
                    // For "<color=red>" end is 10: the name is the 3 characters from index 7, and
                    // the walk moves on by 11.
                    i += end + 1;
                    continue;
                }
            } else if (depth > 0 && lower == "</color>") {
                onClose();
                --depth;
                i += 8;
                continue;
            }
        }
        onText(text[i]);
        ++i;
    }
}

// Mark-up counts as well-formed only when every opening tag is closed.
bool WellFormed(std::string_view text)
{
    int opened = 0, closed = 0;
    ParseMarkup(
        text, [](char) {}, [&](std::string_view) { ++opened; }, [&] { ++closed; });
    return opened == closed;
}

} // namespace

std::string MarkupToAnsi(std::string_view text)
{
    // Unbalanced text is returned whole, so no colour can leak into later terminal output.
    if (!WellFormed(text)) return std::string(text);
    std::string out;
    // Holds the codes of the open colours, so that closing an inner tag can restore the outer one.
    // In "<color=red>a<color=lime>b</color>c</color>", b is shown with 92, c with 31 again, and
    // the last tag emits the reset.
    std::vector<std::string> stack;
    ParseMarkup(
        text, [&](char c) { out += c; },
        [&](std::string_view name) {
            std::string key = Lower(name);
            auto it = AnsiColours().find(key);
            // An unknown colour name becomes code 0, which resets to the terminal's default look.
            std::string code = it != AnsiColours().end() ? it->second : "0";
            stack.push_back(code);
            out += "\x1b[" + code + "m";
        },
        [&] {
            // The stack cannot be empty here, since the parser reports a close only after a
            // matching open.
            stack.pop_back();
            out += stack.empty() ? std::string("\x1b[0m") : "\x1b[" + stack.back() + "m";
        });
    return out;
}

std::string StripMarkup(std::string_view text)
{
    if (!WellFormed(text)) return std::string(text);
    std::string out;
    ParseMarkup(
        text, [&](char c) { out += c; }, [](std::string_view) {}, [] {});
    return out;
}

const char* Log::LevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text)
{
    LogState& state = State();
    LogLine line{level, std::string(text)};
    if (state.terminal) {
        std::string shown = state.colour ? MarkupToAnsi(text) : std::string(text);
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::fprintf(stderr, "%s%s\n", prefix, shown.c_str());
    }
    // Copy so that a sink may add or remove sinks while it runs.
    auto sinks = state.sinks;
    // Being a copy, the list still calls a sink that was removed by an earlier one during this
    // line; a sink added meanwhile starts with the next line.
    for (auto& [id, sink] : sinks) sink(line);
}

int Log::AddSink(Sink sink)
{
    LogState& state = State();
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    int id = state.nextId++;
    state.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    auto& sinks = State().sinks;
    // An unknown id matches nothing and leaves the list as it was.
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](auto& s) { return s.first == id; }), sinks.end());
}

void Log::SetTerminal(bool on) { State().terminal = on; }

// The sink holds this object's address, so the capture must stay in place until its destructor
// detaches the sink.
LogCapture::LogCapture() : _sink(Log::AddSink([this](const LogLine& line) { _lines.push_back(line); })) {}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

std::size_t LogCapture::Count(LogLevel level) const
{
    return std::size_t(std::count_if(_lines.begin(), _lines.end(), [level](auto& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const
{
    // The search is case-sensitive and sees raw text, so a fragment that spans a colour tag must
    // include the tag.
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](auto& l) { return l.text.find(fragment) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const
{
    // Level and fragment must match on the same line.
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](auto& l) { return l.level == level && l.text.find(fragment) != std::string::npos; });
}

} // namespace Engine
