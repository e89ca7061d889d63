#pragma once
// The JSON summary a run writes with --report.

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <string>

namespace Engine {
class Runtime;
struct LogLine;
} // namespace Engine

namespace Korvend::App {

// Keeps the counts of warnings and errors and the last lines of the log while it lives.
class RunLog {
public:
    static constexpr std::size_t KeptLines = 200;
    RunLog();
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    std::size_t warnings() const { return _warnings; }
    std::size_t errors() const { return _errors; }
    nlohmann::json Lines() const;

private:
    void Add(const Engine::LogLine& line);
    std::deque<std::string> _lines;
    std::size_t _warnings = 0;
    std::size_t _errors = 0;
    int _sink;
};

// frames, seconds, scene, warnings, errors, log, and every section the layers added.
nlohmann::json MakeReport(Engine::Runtime& runtime, const RunLog& log);
// Writes through a temporary file; false (with an error line) when it cannot.
bool WriteReport(const std::filesystem::path& file, const nlohmann::json& report);
// One line on stdout: "korvend report: " and the JSON (where a file is out of reach, as in a browser).
void PrintReport(const nlohmann::json& report);

} // namespace Korvend::App
