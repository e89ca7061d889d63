#pragma once
// Log: information, warning and error lines. Lines go to every attached sink; the
// terminal sink turns the framework's <color=...> mark-up into ANSI colour.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink. Sinks run in the order they were added.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Terminal output on stderr; on by default, off for tests and quiet runs.
    static void SetTerminal(bool on);

    static const char* LevelName(LogLevel level);
};

// Converts <color=NAME>..</color> (or </Color>) into ANSI colour; malformed mark-up is kept as it is.
std::string MarkupToAnsi(std::string_view text);
// Removes well-formed colour mark-up, for plain sinks such as reports.
std::string StripMarkup(std::string_view text);

// Collects every line while it lives; used by tests and the program's report.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    std::size_t Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _sink;
};

} // namespace Engine
