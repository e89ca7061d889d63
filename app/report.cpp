/*
 * Collects what a run logs and turns it, with the runtime's own figures, into JSON for a file or
 * for stdout. RunLog listens from its construction to its destruction, so it has to exist before
 * the lines it should count. MakeReport reads the runtime and the RunLog at one moment;
 * WriteReport and PrintReport need only the finished JSON.
 */
#include "app/report.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

#include <cstdio>
#include <fstream>
#include <system_error>

namespace Korvend::App {

// The sink captures this, so the object must stay at one address until the destructor removes the
// sink.
RunLog::RunLog() : _sink(Engine::Log::AddSink([this](const Engine::LogLine& line) { Add(line); })) {}

RunLog::~RunLog() { Engine::Log::RemoveSink(_sink); }

void RunLog::Add(const Engine::LogLine& line)
{
    if (line.level == Engine::LogLevel::Warning) ++_warnings;
    if (line.level == Engine::LogLevel::Error) ++_errors;
    _lines.push_back(std::string(Engine::Log::LevelName(line.level)) + ": " + Engine::StripMarkup(line.text));
    // Dropping the oldest line leaves the counts alone: after 250 warnings the count is 250 and
    // 200 lines remain.
    if (_lines.size() > KeptLines) _lines.pop_front();
}

nlohmann::json RunLog::Lines() const { return nlohmann::json(_lines); }

nlohmann::json MakeReport(Engine::Runtime& runtime, const RunLog& log)
{
    nlohmann::json report;
    report["frames"] = runtime.time().frameCount;
    report["seconds"] = runtime.time().time;
    report["scene"] = runtime.activeScene().name();
    runtime.Service<Engine::ReportSections>().Fill(report);
    report["warnings"] = log.warnings();
    report["errors"] = log.errors();
    report["log"] = log.Lines();
    return report;
}

bool WriteReport(const std::filesystem::path& file, const nlohmann::json& report)
{
    // The temporary sits beside the target (run.json gives run.json.tmp), so the rename stays
    // within one folder.
    auto temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // Log lines may carry any bytes (a replay file, a content name): bad UTF-8 is replaced, not thrown.
        out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) {
            Engine::Log::Error("Could not write the report " + file.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        Engine::Log::Error("Could not write the report " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

void PrintReport(const nlohmann::json& report)
{
    // An indent of -1 puts the JSON on one line; line breaks inside strings come out escaped.
    std::string line = "korvend report: " + report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace Korvend::App
