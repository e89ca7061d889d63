/*
 * Runs the life the listed achievements share: set-up, saving, the passing on of completions and a
 * section of the report. Setup gives each achievement this manager, and one that completes calls
 * back into OnAchievementCompleted. Instance and the report section are taken in Setup and given
 * up together in OnDestroy.
 */
#include "modules/achievement/achievement_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"

#include <algorithm>
#include <set>
#include <string>

namespace Loomwork::Modules::AchievementSystem {
namespace {

constexpr const char* ReportSection = "achievements";

} // namespace

Engine::InstanceRef<AchievementManager> AchievementManager::Instance;

void AchievementManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    std::size_t before = allAchievements.size();
    // Must come before the loops below, which use each entry without testing it.
    std::erase(allAchievements, nullptr);
    if (allAchievements.size() != before)
        Engine::Log::Error("AchievementManager '" + gameObject().Path() +
                           "': " + std::to_string(before - allAchievements.size()) +
                           " entries of allAchievements name no achievement; they are left out");
    // Two achievements of one name would share one stored flag: completing either marks both.
    std::set<std::string, std::less<>> names;
    // The second value of insert is false when the name is in the set already: of three equal
    // names the second and third are logged, and all three stay in the list.
    for (const auto& achievement : allAchievements)
        if (!names.insert(achievement->AchievementName()).second)
            Engine::Log::Error("AchievementManager '" + gameObject().Path() +
                               "': more than one achievement is named '" + achievement->AchievementName() +
                               "'; they share the store key \"" + achievement->AchievedKey() + "\"");
    for (const auto& achievement : allAchievements) achievement->Setup(*this);

    // The section may be asked for when this manager is gone, so the lambda holds a Ref and
    // answers with a null json then.
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<AchievementManager>(this)] {
        if (!self) return nlohmann::json();
        nlohmann::json achieved = nlohmann::json::array(), open = nlohmann::json::array();
        for (const auto& achievement : self->allAchievements)
            (achievement->IsAchieved() ? achieved : open).push_back(achievement->AchievementName());
        return nlohmann::json{{"achieved", achieved}, {"open", open}};
    });
}

void AchievementManager::Save()
{
    // Only Setup drops the empty entries, so each one is tested here.
    for (const auto& achievement : allAchievements)
        if (achievement) achievement->Save();
}

void AchievementManager::OnAchievementCompleted(Achievement& achievement)
{
    Engine::Log::Info("Complete " + achievement.AchievementName());
    OnAnyAchievementCompleted.Invoke(achievement);
}

void AchievementManager::OnDestroy()
{
    // A manager that a later Setup has replaced must leave Instance and the report section to its
    // successor.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::AchievementSystem
