/*
 * Reads and writes scripted input as text. The reader checks the header line, then cuts comments
 * from each further line, checks its frame number and hands its words to LineParser, which appends
 * one event, or two for a tap. A stable sort by frame then puts tap releases in place. The first
 * bad line stops the read with its source and line number in the error, and the caller's script is
 * replaced only on success.
 */
#include "engine/input/input_script.h"

#include "engine/input/input.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

// Splits at spaces and tabs, a run of them counting as one gap. The pieces are views, so the
// script text must outlive them.
std::vector<std::string_view> Tokens(std::string_view line)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

template <class T>
bool Whole(std::string_view token, T& value)
{
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    // The whole token must be used: "12x" stops at the x and fails, as do an empty token and a
    // number too large for T.
    return ec == std::errc() && end == token.data() + token.size();
}

std::string Quote(std::string_view token)
{
    std::string out(1, '\'');
    out.append(token).push_back('\'');
    return out;
}

// Reads one line's event(s); returns the error text, empty when it parsed.
class LineParser {
public:
    // Token 0 is the frame number and token 1 the verb, so arguments start at 2. Parse reads the
    // verb without a size check, so the caller must make sure both exist.
    LineParser(const std::vector<std::string_view>& t, std::uint64_t frame, std::vector<ScriptedEvent>& out)
        : _t(t), _frame(frame), _out(out)
    {
    }

    std::string Parse()
    {
        std::string_view verb = _t[1];
        if (verb == "down" || verb == "move" || verb == "up") return Pointer(verb);
        if (verb == "tap") return Tap();
        if (verb == "key") return KeyLine();
        if (verb == "focus") return Focus();
        if (verb == "quit") return Count(2, "'quit' takes nothing more") ? Add(InputEvent::Quit()) : _error;
        return "unknown event " + Quote(verb);
    }

private:
    bool Count(std::size_t n, std::string_view usage)
    {
        // n counts the frame and the verb too. "5 quit now" has 3 tokens against 2, so the first
        // extra one, 'now', is named.
        if (_t.size() == n) return true;
        _error = _t.size() > n ? "unexpected " + Quote(_t[n]) + " (" + std::string(usage) + ")" : std::string(usage);
        return false;
    }
    std::string Add(InputEvent event, std::uint64_t frame = 0)
    {
        // 0 stands for the line's own frame; it is free for that because script frames start at 1.
        _out.push_back({frame ? frame : _frame, event});
        return {};
    }
    bool Position(std::string_view token, const char* axis, float& value)
    {
        // from_chars also reads "inf" and "nan", so finiteness is checked separately.
        if (Whole(token, value) && std::isfinite(value)) return true;
        _error = std::string("bad ") + axis + " position " + Quote(token);
        return false;
    }
    std::string Pointer(std::string_view verb)
    {
        std::string usage = Quote(verb);
        usage.append(" needs a finger, x and y: ").append(verb).append(" 0 270 480");
        if (!Count(5, usage)) return _error;
        int finger = -1;
        // Kept to Input's own range, so a bad finger is reported here with its line instead of
        // being dropped at a poll.
        if (!Whole(_t[2], finger) || finger < 0 || finger >= Input::MaxFingers)
            return "bad finger " + Quote(_t[2]) + " (0 to " + std::to_string(Input::MaxFingers - 1) + ")";
        Vec2 p;
        if (!Position(_t[3], "x", p.x) || !Position(_t[4], "y", p.y)) return _error;
        if (verb == "down") return Add(InputEvent::PointerDown(finger, p));
        if (verb == "move") return Add(InputEvent::PointerMove(finger, p));
        return Add(InputEvent::PointerUp(finger, p));
    }
    std::string Tap()
    {
        if (!Count(4, "'tap' needs x and y: tap 270 480")) return _error;
        Vec2 p;
        if (!Position(_t[2], "x", p.x) || !Position(_t[3], "y", p.y)) return _error;
        Add(InputEvent::PointerDown(0, p));
        // "10 tap 270 480" presses at frame 10 and releases at 11. The release is stored before
        // the events of later lines, so a following "11 tap 5 5" finds the finger released and can
        // press again.
        return Add(InputEvent::PointerUp(0, p), _frame + 1);
    }
    std::string KeyLine()
    {
        if (!Count(4, "'key' needs 'down' or 'up' and a key name: key down LeftShift")) return _error;
        std::optional<Key> key = KeyFromName(_t[3]);
        if (!key) return "unknown key " + Quote(_t[3]);
        if (_t[2] == "down") return Add(InputEvent::KeyDown(*key));
        if (_t[2] == "up") return Add(InputEvent::KeyUp(*key));
        return "'key' needs 'down' or 'up', not " + Quote(_t[2]);
    }
    std::string Focus()
    {
        if (!Count(3, "'focus' needs 'lost' or 'gained'")) return _error;
        if (_t[2] == "lost") return Add(InputEvent::FocusLost());
        if (_t[2] == "gained") return Add(InputEvent::FocusGained());
        return "'focus' needs 'lost' or 'gained', not " + Quote(_t[2]);
    }

    const std::vector<std::string_view>& _t;
    std::uint64_t _frame;
    std::vector<ScriptedEvent>& _out;
    std::string _error;
};

std::string_view StripLineEnd(std::string_view line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

std::string HeaderError(std::string_view first)
{
    constexpr std::string_view prefix = "# korvend input ";
    if (first.starts_with(prefix))
        return "unsupported version " + Quote(first.substr(prefix.size())) + " (this build reads v1)";
    return "expected the header '" + std::string(InputScriptHeader) + "' on the first line";
}

} // namespace

bool ParseInputScript(std::string_view text, std::string_view source, InputScript& out, std::string& error)
{
    // Drops a UTF-8 byte order mark, which would keep the first line from matching the header.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<ScriptedEvent> events;
    std::uint64_t previousFrame = 0;
    std::size_t lineNumber = 0;
    auto fail = [&](const std::string& message) {
        error = std::string(source) + ":" + std::to_string(lineNumber) + ": " + message;
        return false;
    };

    std::size_t pos = 0;
    // With <= the loop also runs once for empty text, which then fails the header check. A final
    // newline yields one more empty line, which is skipped.
    while (pos <= text.size()) {
        std::size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = StripLineEnd(text.substr(pos, end - pos));
        pos = end + 1;
        ++lineNumber;
        if (lineNumber == 1) {
            // Compared before comments are cut, since a header starting with '#' would vanish.
            if (line != InputScriptHeader) return fail(HeaderError(line));
            continue;
        }
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto tokens = Tokens(line);
        if (tokens.empty()) continue;

        std::uint64_t frame = 0;
        if (!Whole(tokens[0], frame)) return fail("bad frame number " + Quote(tokens[0]));
        if (frame < 1) return fail("frame numbers start at 1");
        // Equal frames are allowed, so several events can share one and keep their order.
        if (frame < previousFrame)
            return fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(previousFrame) +
                        " (frames never go down)");
        if (tokens.size() < 2) return fail("expected an event after the frame number");
        previousFrame = frame;
        if (std::string message = LineParser(tokens, frame, events).Parse(); !message.empty()) return fail(message);
    }
    // A tap's release lands in the next frame, after that frame's earlier lines' events.
    std::stable_sort(events.begin(), events.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    out.events = std::move(events);
    error.clear();
    return true;
}

bool LoadInputScript(const std::filesystem::path& file, InputScript& out, std::string& error)
{
    // Binary mode keeps line ends as stored; StripLineEnd removes the carriage return of Windows
    // ones.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return ParseInputScript(text.str(), file.string(), out, error);
}

std::string WriteInputScript(const InputScript& script)
{
    std::string out(InputScriptHeader);
    out += '\n';
    // Events are written in stored order, so the list reads back only if its frames start at 1 or
    // later and never go down. A tap comes out as separate down and up lines.
    for (const ScriptedEvent& e : script.events) {
        out += std::to_string(e.frame);
        out += ' ';
        out += FormatInputEvent(e.event);
        out += '\n';
    }
    return out;
}

bool SaveInputScript(const std::filesystem::path& file, const InputScript& script, std::string& error)
{
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    std::string text = WriteInputScript(script);
    if (outFile) outFile.write(text.data(), std::streamsize(text.size()));
    // Closing flushes what is still buffered, so a failure such as a full disk shows in the stream
    // state tested next; the destructor would hide it.
    if (outFile) outFile.close();
    if (!outFile) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace Engine
