/*
 * Reads the process's memory figures from the Linux status file and gathers them for the run's
 * report. Program::Step calls Tick after a frame, and Report adds the current values to the
 * samples kept so far.
 */
#include "app/memory_use.h"

#include <fstream>
#include <string>

namespace Korvend::App {
namespace {

// A "Vm...:  1234 kB" line of /proc/self/status.
std::optional<std::uint64_t> StatusKilobytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    while (status >> name) {
        if (name == key + ":") {
            std::uint64_t kb = 0;
            if (status >> kb) return kb * 1024;
            return std::nullopt;
        }
        // Skips the rest of the line, so that the next word read is a field name again.
        status.ignore(1 << 12, '\n');
    }
    return std::nullopt;
}

double Megabytes(std::uint64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

} // namespace

std::optional<std::uint64_t> ResidentBytes() { return StatusKilobytes("VmRSS"); }
std::optional<std::uint64_t> PeakResidentBytes() { return StatusKilobytes("VmHWM"); }

void MemorySampler::Tick(double runningSeconds)
{
    if (runningSeconds < _next) return;
    // Moves by one step a call and not to the current time, so the marks do not drift; after a
    // jump to 185 seconds, three calls in a row take a sample.
    _next += EverySeconds;
    if (auto bytes = ResidentBytes()) _samples.push_back(Megabytes(*bytes));
}

nlohmann::json MemorySampler::Report() const
{
    nlohmann::json out = nlohmann::json::object();
    if (auto bytes = ResidentBytes()) out["residentMB"] = Megabytes(*bytes);
    if (auto bytes = PeakResidentBytes()) out["peakMB"] = Megabytes(*bytes);
    out["everyMinuteMB"] = _samples;
    return out;
}

} // namespace Korvend::App
