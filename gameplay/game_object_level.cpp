/*
 * Runs the levelling of one object: `Awake` gathers listeners, repairs `initXp` and loads the
 * stored values, and `AddXp` turns experience into levels. Changes to either value go through
 * `SetCurrentLevel` and `SetCurrentXp`, which announce and store them. Thresholds are computed in
 * 64 bits and brought back to int by `Saturate`, so large settings cannot wrap.
 */
#include "gameplay/game_object_level.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/stores.h"

#include <algorithm>
#include <climits>

namespace Loomwork::Gameplay {

namespace {

int Saturate(std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); }

// Rounds towards +infinity; `d` > 0.
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) { return n >= 0 ? (n + d - 1) / d : -((-n) / d); }

} // namespace

std::string GameObjectLevel::LevelKeyOf(std::string_view objectName)
{
    return std::string(CurrentLevelKey) + std::string(objectName);
}

std::string GameObjectLevel::XpKeyOf(std::string_view objectName)
{
    return std::string(CurrentXpKey) + std::string(objectName);
}

void GameObjectLevel::Awake()
{
    // Listeners are collected before the values are loaded, so that they hear the loaded level and
    // experience.
    _gameObjectLevelListeners.clear();
    for (IGameObjectLevelListener* listener : gameObject().GetComponentsInChildren<IGameObjectLevelListener>())
        _gameObjectLevelListeners.emplace_back(listener);
    if (initXp < LeastInitXp()) {
        Engine::Log::Error("GameObjectLevel '" + gameObject().Path() + "': initXp is " + std::to_string(initXp) +
                           ", so the level-up threshold initXp + level * addXpOnLevel is " +
                           std::to_string(Threshold(initLevel)) + " at level " + std::to_string(initLevel) +
                           "; it must stay above 0: initXp " + std::to_string(LeastInitXp()) + " is used");
        // Assigned after the message, which still quotes the old value and its threshold.
        initXp = LeastInitXp();
    }
    auto& ints = runtime().Service<Engine::Stores>().ints();
    // The level is loaded first, so its callbacks still see an experience of 0. Loading does not
    // level up: stored experience that already covers the threshold waits for the next `AddXp`.
    SetCurrentLevel(ints.GetInt(LevelKeyOf(gameObject().name()), initLevel));
    SetCurrentXp(ints.GetInt(XpKeyOf(gameObject().name()), 0));
    CheckThresholds();
}

// Builds a fresh list of the listeners still alive, so a callback cannot disturb the list being
// walked.
std::vector<IGameObjectLevelListener*> GameObjectLevel::Listeners() const
{
    std::vector<IGameObjectLevelListener*> out;
    out.reserve(_gameObjectLevelListeners.size());
    for (const auto& listener : _gameObjectLevelListeners)
        if (IGameObjectLevelListener* l = listener.Get()) out.push_back(l);
    return out;
}

std::int64_t GameObjectLevel::Threshold(int level) const
{
    // Widened before multiplying, as the product of two ints may not fit an int. With the
    // defaults, level 3 needs 20 + 3 * 1 = 23.
    return std::int64_t(initXp) + std::int64_t(level) * addXpOnLevel;
}

// Solves initXp + initLevel * addXpOnLevel >= 1 for `initXp`. With `initLevel` 1 and
// `addXpOnLevel` -5 the result is 6, which leaves a threshold of 1.
int GameObjectLevel::LeastInitXp() const { return Saturate(1 - std::int64_t(initLevel) * addXpOnLevel); }

int GameObjectLevel::MaxXp() const { return Saturate(Threshold(_currentLevel)); }

void GameObjectLevel::SetCurrentLevel(int value)
{
    // An unchanged value is neither announced nor stored. Otherwise the field is set before the
    // callbacks, so they read the new level, and the store is written after them from the field,
    // which also picks up a level that a callback raised further.
    if (value == _currentLevel) return;
    _currentLevel = value;
    OnLevelChanged(value);
    for (IGameObjectLevelListener* l : Listeners()) l->OnLevelChanged(value);
    runtime().Service<Engine::Stores>().ints().SetInt(LevelKeyOf(gameObject().name()), _currentLevel);
}

void GameObjectLevel::SetCurrentXp(int value)
{
    if (value == _currentXp) return;
    _currentXp = value;
    OnXpChanged(value);
    for (IGameObjectLevelListener* l : Listeners()) l->OnXpChanged(value);
    runtime().Service<Engine::Stores>().ints().SetInt(XpKeyOf(gameObject().name()), _currentXp);
}

void GameObjectLevel::AddXp(int xpAmount)
{
    // With the defaults, level 1 and 15 experience, adding 30 gives 45. Level 1 takes 21 and
    // leaves 24, level 2 takes 22 and leaves 2, and level 3 needs 23, so the object ends at level
    // 3 with 2. The experience is set once after the loop, so level-up callbacks still read the
    // old amount.
    std::int64_t total = std::int64_t(_currentXp) + xpAmount;
    while (total >= Threshold(_currentLevel)) {
        std::int64_t threshold = Threshold(_currentLevel);
        // Levelling on a threshold of 0 or less would never end.
        if (threshold <= 0) {
            RefuseThreshold(_currentLevel);
            break;
        }
        // One more level would overflow the int; the remaining experience is kept.
        if (_currentLevel == INT_MAX) break;
        SetCurrentLevel(_currentLevel + 1);
        total -= threshold;
        OnLevelUp(_currentLevel);
        for (IGameObjectLevelListener* l : Listeners()) l->OnLevelUp(_currentLevel);
    }
    SetCurrentXp(Saturate(total));
}

void GameObjectLevel::Save()
{
    // Writes even unchanged values, unlike the setters, so an experience still at its starting 0
    // gets a key too.
    auto& ints = runtime().Service<Engine::Stores>().ints();
    ints.SetInt(LevelKeyOf(gameObject().name()), _currentLevel);
    ints.SetInt(XpKeyOf(gameObject().name()), _currentXp);
}

void GameObjectLevel::RefuseThreshold(int level) const
{
    // The growth is to blame when it is what brought the threshold down.
    bool growth = addXpOnLevel < 0;
    Engine::Log::Error(
        "GameObjectLevel '" + gameObject().Path() +
        "': " + (growth ? "addXpOnLevel is " + std::to_string(addXpOnLevel) : "initXp is " + std::to_string(initXp)) +
        ", so the level-up threshold initXp + level * addXpOnLevel is " + std::to_string(Threshold(level)) +
        " at level " + std::to_string(level) + "; it must stay above 0: the level stays at " + std::to_string(level) +
        " and the experience is kept");
}

void GameObjectLevel::CheckThresholds() const
{
    // A threshold that is bad already is reported alone, without the forecast below.
    if (Threshold(_currentLevel) <= 0) {
        RefuseThreshold(_currentLevel);
        return;
    }
    // Without negative growth the threshold cannot fall as levels rise, so the check above is
    // enough.
    if (addXpOnLevel >= 0) return;
    // The first level whose threshold is 0 or less: with `initXp` 20 and `addXpOnLevel` -3, 20 / 3
    // rounds up to 7, where the threshold is -1, while level 6 still has 2. Widening before the
    // minus sign keeps INT_MIN from overflowing.
    std::int64_t stuckAt = CeilDiv(initXp, -std::int64_t(addXpOnLevel));
    Engine::Log::Error("GameObjectLevel '" + gameObject().Path() + "': addXpOnLevel is " +
                       std::to_string(addXpOnLevel) +
                       ", so the level-up threshold initXp + level * addXpOnLevel falls to 0 or less at level " +
                       std::to_string(stuckAt) + "; it must stay above 0: the object will stop levelling there");
}

} // namespace Loomwork::Gameplay
