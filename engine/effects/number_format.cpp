#include "engine/effects/number_format.h"

namespace Engine {

std::string FormatCompactNumber(long long value)
{
    // Unsigned magnitude: the lowest long long has no positive counterpart.
    auto magnitude = static_cast<unsigned long long>(value);
    if (value < 0) magnitude = 0ull - magnitude;
    std::string sign = value < 0 ? "-" : "";
    if (magnitude < 1000) return sign + std::to_string(magnitude);
    struct Unit {
        unsigned long long size;
        const char* suffix;
    };
    static constexpr Unit units[] = {
        {1'000'000'000'000ull, "T"}, {1'000'000'000ull, "B"}, {1'000'000ull, "M"}, {1'000ull, "K"}};
    for (const Unit& unit : units) {
        if (magnitude < unit.size) continue;
        unsigned long long whole = magnitude / unit.size;
        unsigned long long tenth = magnitude % unit.size / (unit.size / 10);
        std::string text = sign + std::to_string(whole);
        if (tenth) { // appended piece by piece: "." + to_string(...) trips a false -Wrestrict in Release
            text += '.';
            text += std::to_string(tenth);
        }
        return text + unit.suffix;
    }
    return sign + std::to_string(magnitude);
}

} // namespace Engine
