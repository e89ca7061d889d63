/*
 * Keeps named makers in the order they were added and runs them only when a report is filled.
 */
#include "engine/platform/report_sections.h"

#include <algorithm>

namespace Engine {

void ReportSections::Add(std::string name, Maker maker)
{
    // Must come before the name is moved from; a replaced section goes to the end.
    Remove(name);
    _sections.emplace_back(std::move(name), std::move(maker));
}

void ReportSections::Remove(const std::string& name)
{
    std::erase_if(_sections, [&](auto& s) { return s.first == name; });
}

void ReportSections::Fill(nlohmann::json& report) const
{
    for (auto& [name, maker] : _sections) report[name] = maker();
}

} // namespace Engine
