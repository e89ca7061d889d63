/*
 * Turns two saved counters into a level to play. Setup loads them and builds one record per level,
 * GetCurrentLevel maps the first counter to a record, and the open, start, win, lose and end calls
 * go through that lookup. A level picked through OpenCustomLevel overrides the lookup until a win,
 * a loss or an end drops it. Counter changes reach the save store when Save is called.
 */
#include "modules/levels/levels_manager.h"

#include "core/scene_loader.h"
#include "engine/content/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "engine/store/stores.h"

#include <algorithm>

namespace Loomwork::Modules::LevelsSystem {
namespace {

constexpr const char* ReportSection = "level";

} // namespace

Engine::InstanceRef<LevelsManager> LevelsManager::Instance;

void LevelsManager::Setup(Core::LoomworkManager&)
{
    Instance = this;
    auto& save = runtime().Service<Engine::Stores>().save();
    _currentLevelIndex = save.GetInt(CurrentLevelKey, 1);
    _currentContinuesLevelIndex = save.GetInt(CurrentContinuesLevelKey, 1);
    _hasCustomLevelToOpen = false;
    _customLevelToOpen.reset();
    _allLevels.clear();
    KeepCountersInRange();

    // The callback runs when a report is made, so it reads the counters and the level name of that
    // moment. It holds a Ref and checks it because the manager may be gone by then.
    runtime().Service<Engine::ReportSections>().Add(ReportSection, [self = Engine::Ref<LevelsManager>(this)] {
        if (!self) return nlohmann::json();
        return nlohmann::json{{"current", self->_currentLevelIndex},
                              {"continued", self->_currentContinuesLevelIndex},
                              {"name", self->GetCurrentLevel()->LevelName()}};
    });

    // Endless mode needs the counters and the report but no records; GetCurrentLevel makes one on
    // demand.
    if (endless) return;
    if (levelsCount < 1) {
        Engine::Log::Error("LevelsManager '" + gameObject().Path() + "': levelsCount is " +
                           std::to_string(levelsCount) + ", but there must be at least 1 level; 1 level is used");
        levelsCount = 1;
    }
    auto& stars = runtime().Service<Engine::Stores>().ints();
    _allLevels.reserve(std::size_t(levelsCount));
    for (int i = 0; i < levelsCount; ++i)
        _allLevels.push_back(std::make_shared<LevelData>(stars, LevelNameOf(i + 1), i + 1));
}

// A counter below 1 can only come from a damaged save; left alone it would replay level 1 for
// several wins in a row, so it is brought back to 1 (and written at the next save).
void LevelsManager::KeepCountersInRange()
{
    // Mends the low side only. A counter above levelsCount, as after the level count is lowered,
    // is left to the clamp in GetCurrentLevel.
    auto mend = [this](int& counter, std::string_view key) {
        if (counter >= 1) return;
        Engine::Log::Warning("LevelsManager '" + gameObject().Path() + "': the saved \"" + std::string(key) + "\" is " +
                             std::to_string(counter) + ", below the first level; 1 is used");
        counter = 1;
    };
    mend(_currentLevelIndex, CurrentLevelKey);
    mend(_currentContinuesLevelIndex, CurrentContinuesLevelKey);
}

void LevelsManager::Save()
{
    auto& save = runtime().Service<Engine::Stores>().save();
    save.SetInt(CurrentContinuesLevelKey, _currentContinuesLevelIndex);
    save.SetInt(CurrentLevelKey, _currentLevelIndex);
}

std::string LevelsManager::LevelNameOf(int index) const { return levelPrefix + std::to_string(index); }

std::shared_ptr<LevelData> LevelsManager::GetCurrentLevel()
{
    if (endless || _allLevels.empty())
        return std::make_shared<LevelData>(runtime().Service<Engine::Stores>().ints(), LevelNameOf(_currentLevelIndex),
                                           _currentLevelIndex);
    if (_hasCustomLevelToOpen) return _customLevelToOpen;
    int last = int(_allLevels.size()) - 1;
    // Counters start at 1 and the vector at 0. With 100 records, counter 1 gives record 0, and
    // counter 150 is clamped to record 99, the last level.
    return _allLevels[std::size_t(std::clamp(_currentLevelIndex - 1, 0, last))];
}

void LevelsManager::OpenCurrentLevel(bool)
{
    std::string scene = useOneScene ? mainSceneName : GetCurrentLevel()->LevelName();
    if (SceneLoaderSystem::SceneLoader::Instance) {
        SceneLoaderSystem::SceneLoader::Instance->LoadScene(scene);
        return;
    }
    Engine::Log::Warning("No SceneLoader is set up: the level scene '" + scene + "' is loaded directly");
    runtime().Service<Engine::SceneManager>().LoadSceneAsync(scene);
}

void LevelsManager::OpenCustomLevel(std::shared_ptr<LevelData> customLevel)
{
    if (endless) return;
    if (!customLevel) {
        Engine::Log::Warning("LevelsManager: OpenCustomLevel was given no level; nothing is opened");
        return;
    }
    // The old pick is dropped first so that GetCurrentLevel below answers from the counter.
    // Picking the counter's own level then stays an ordinary play, and winning it moves the
    // counters.
    _hasCustomLevelToOpen = false;
    _customLevelToOpen.reset();
    if (customLevel != GetCurrentLevel()) {
        _customLevelToOpen = std::move(customLevel);
        _hasCustomLevelToOpen = true;
    }
    OpenCurrentLevel(false);
}

void LevelsManager::StartCurrentLevel() { GetCurrentLevel()->StartLevel(); }

void LevelsManager::WinCurrentLevel(int stars)
{
    if (endless) {
        ++_currentLevelIndex;
        ++_currentContinuesLevelIndex;
        return;
    }
    // The record is taken before the counters move; afterwards the lookup would give the next
    // level.
    _lastWonLevel = GetCurrentLevel();
    _lastWonLevel->WinLevel(stars);
    if (!_hasCustomLevelToOpen) {
        ++_currentLevelIndex;
        ++_currentContinuesLevelIndex;
        // With 100 levels, winning level 100 takes this counter to 101 and back to 1, while the
        // continued counter stays at 101.
        if (_currentLevelIndex > levelsCount) _currentLevelIndex = 1;
    }
    _hasCustomLevelToOpen = false;
    _customLevelToOpen.reset();
}

void LevelsManager::LoseCurrentLevel()
{
    GetCurrentLevel()->LoseLevel();
    _hasCustomLevelToOpen = false;
    _customLevelToOpen.reset();
}

void LevelsManager::EndCurrentLevel()
{
    GetCurrentLevel()->EndLevel();
    _hasCustomLevelToOpen = false;
    _customLevelToOpen.reset();
}

void LevelsManager::OnDestroy()
{
    // If another manager has taken over Instance, the report section is left in place for it.
    if (Instance != this) return;
    Instance = nullptr;
    runtime().Service<Engine::ReportSections>().Remove(ReportSection);
}

} // namespace Loomwork::Modules::LevelsSystem
