#pragma once
// The program's end-of-run report is built from sections that any layer can add
// (the game adds its wallets, buttons, enemies...). Each section is a JSON value made on demand.

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Runtime;

class ReportSections {
public:
    explicit ReportSections(Runtime&) {}

    using Maker = std::function<nlohmann::json()>;
    // A later section of the same name replaces the earlier one.
    void Add(std::string name, Maker maker);
    void Remove(const std::string& name);
    // Adds every section to `report`.
    void Fill(nlohmann::json& report) const;

private:
    std::vector<std::pair<std::string, Maker>> _sections;
};

} // namespace Engine
