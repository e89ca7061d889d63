#pragma once
// One level as the levels manager sees it: its name, number and the best stars won on it. The
// stars live in the engine's integer store under "Stars" + the level's name.

#include <string>
#include <string_view>

namespace Engine {
class IntStore;
}

namespace Loomwork::Modules::LevelsSystem {

class LevelData {
public:
    static constexpr std::string_view StarsKeyPrefix = "Stars";

    // Reads the level's stars from `stars`, which must outlive the record.
    LevelData(Engine::IntStore& stars, std::string levelName, int levelIndex);

    const std::string& LevelName() const { return _levelName; }
    int LevelIndex() const { return _levelIndex; }
    int LevelStars() const { return _levelStars; }
    // Whether the level had been won when this record was made.
    bool LevelPlayed() const { return _levelPlayed; }

    static std::string StarsKey(std::string_view levelName);

    void StartLevel() const;
    void LoseLevel() const;
    void EndLevel() const;
    // Keeps `stars` when it beats the best so far, writing it at once.
    void WinLevel(int stars);

private:
    Engine::IntStore* _stars;
    std::string _levelName;
    int _levelIndex;
    int _levelStars;
    bool _levelPlayed;
};

} // namespace Loomwork::Modules::LevelsSystem
