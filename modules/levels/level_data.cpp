/*
 * Loads a level's best star count from the store on construction, holds it in memory and writes it
 * back only when a win beats it. Starting, losing and ending a level just log.
 */
#include "modules/levels/level_data.h"

#include "engine/core/log.h"
#include "engine/store/int_store.h"

namespace Loomwork::Modules::LevelsSystem {

// The initialisers depend on the members' declaration order: the name is in place before the key
// is built from it, and the stars are read before `_levelPlayed` tests them.
LevelData::LevelData(Engine::IntStore& stars, std::string levelName, int levelIndex)
    : _stars(&stars), _levelName(std::move(levelName)), _levelIndex(levelIndex),
      _levelStars(stars.GetInt(StarsKey(_levelName), 0)), _levelPlayed(_levelStars > 0)
{
}

std::string LevelData::StarsKey(std::string_view levelName)
{
    std::string key(StarsKeyPrefix);
    key += levelName;
    return key;
}

void LevelData::StartLevel() const { Engine::Log::Info("Start Level " + _levelName); }

void LevelData::LoseLevel() const { Engine::Log::Info("Lose Level " + _levelName); }

void LevelData::EndLevel() const { Engine::Log::Info("End Level " + _levelName); }

void LevelData::WinLevel(int stars)
{
    Engine::Log::Info("Win Level " + _levelName);
    // With 2 stars held, a win with 2 writes nothing and a win with 3 stores 3.
    if (_levelStars >= stars) return;
    _levelStars = stars;
    _stars->SetInt(StarsKey(_levelName), stars);
}

} // namespace Loomwork::Modules::LevelsSystem
