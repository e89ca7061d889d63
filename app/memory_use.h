#pragma once
// The process's memory as the report shows it: resident now, its peak, and samples taken once a
// minute of running time, so a long run shows whether memory stays flat.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace Korvend::App {

// Resident set size in bytes; nothing where the system does not tell (outside Linux).
std::optional<std::uint64_t> ResidentBytes();
std::optional<std::uint64_t> PeakResidentBytes();

class MemorySampler {
public:
    static constexpr double EverySeconds = 60;

    // Takes a sample each time the running time passes another minute.
    void Tick(double runningSeconds);
    // "memory": {"residentMB", "peakMB", "everyMinuteMB": [...]}.
    nlohmann::json Report() const;

private:
    std::vector<double> _samples;
    double _next = EverySeconds;
};

} // namespace Korvend::App
