#pragma once
// The player's place in the game: the level to play now (loops after the last one) and the
// count of levels passed (never loops), kept in the save store; the level records with their
// stars; which scene a level is played in.

#include "core/setup.h"
#include "engine/core/component.h"
#include "modules/levels/level_data.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Modules::LevelsSystem {

class LevelsManager : public Engine::Component, public Core::ISetup, public Core::ISave {
    KORVEND_COMPONENT(LevelsManager)
public:
    // Set when the root manager sets this up; cleared when it is destroyed.
    static Engine::InstanceRef<LevelsManager> Instance;

    static constexpr std::string_view CurrentLevelKey = "CurrentLevelKey";
    static constexpr std::string_view CurrentContinuesLevelKey = "CurrentContinuesLevelKey";

    std::string mainSceneName = "Game";
    std::string levelPrefix = "Level ";
    int levelsCount = 100;
    bool endless = false;
    bool useOneScene = true;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("mainSceneName", mainSceneName)("levelPrefix", levelPrefix)("levelsCount", levelsCount)("endless", endless)(
            "useOneScene", useOneScene);
    }

    const std::string& MainSceneName() const { return mainSceneName; }
    bool Endless() const { return endless; }
    bool UseOneScene() const { return useOneScene; }
    int CurrentLevelIndex() const { return _currentLevelIndex; }
    int CurrentContinuesLevelIndex() const { return _currentContinuesLevelIndex; }

    void Setup(Core::LoomworkManager& manager) override;
    // Writes both counters, changed or not.
    void Save() override;

    // The level to play: the picked one while a pick is pending. Never null once set up; in
    // endless mode a fresh record on every call.
    std::shared_ptr<LevelData> GetCurrentLevel();
    // The level won last in this run; null before the first win and in endless mode.
    std::shared_ptr<LevelData> LastWonLevel() const { return _lastWonLevel; }
    // Empty in endless mode.
    const std::vector<std::shared_ptr<LevelData>>& GetAllLevels() const { return _allLevels; }

    // Loads the current level's scene through the scene loader. `useSlider` is not used.
    void OpenCurrentLevel(bool useSlider = false);
    // Plays a level picked in the levels menu without moving the counters (unless it is the
    // current level itself). Does nothing in endless mode.
    void OpenCustomLevel(std::shared_ptr<LevelData> customLevel);

    // The game manager's hooks.
    void StartCurrentLevel();
    void WinCurrentLevel(int stars);
    void LoseCurrentLevel();
    void EndCurrentLevel();

    void OnDestroy() override;

private:
    std::string LevelNameOf(int index) const;
    void KeepCountersInRange();

    int _currentLevelIndex = 1;
    int _currentContinuesLevelIndex = 1;
    std::vector<std::shared_ptr<LevelData>> _allLevels;
    bool _hasCustomLevelToOpen = false;
    std::shared_ptr<LevelData> _customLevelToOpen;
    std::shared_ptr<LevelData> _lastWonLevel;
};

} // namespace Loomwork::Modules::LevelsSystem
