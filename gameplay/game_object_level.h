#pragma once
// A level and experience for any object, kept in the engine's integer store under
// "CurrentLevelKey" / "CurrentXpKey" + the object's name (objects of one name share them) and
// written on every change. Experience that reaches MaxXp levels the object up, as many times as it
// covers. Each change and each level-up goes to its callback, then to the IGameObjectLevelListener
// components found on this object and below it when it was created.
//
// The level-up threshold initXp + level * addXpOnLevel must stay above 0. At initLevel a lower
// initXp is replaced by the least sound one; any other threshold of 0 or less (a stored level below
// initLevel, a negative addXpOnLevel, settings changed later) is refused with an error naming the
// object and the field: the object stops levelling there and keeps the experience.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "gameplay/game_object_level_listener.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Gameplay {

class GameObjectLevel : public Engine::Component {
    KORVEND_COMPONENT(GameObjectLevel)
public:
    static constexpr std::string_view CurrentLevelKey = "CurrentLevelKey";
    static constexpr std::string_view CurrentXpKey = "CurrentXpKey";

    int initLevel = 1;    // without a stored level
    int initXp = 20;      // base of the level-up threshold
    int addXpOnLevel = 1; // threshold growth per level

    Engine::Event<int> OnLevelChanged;
    Engine::Event<int> OnXpChanged;
    Engine::Event<int> OnLevelUp; // the new level

    // initXp comes last: its least sound value depends on the other two.
    void Describe(Engine::FieldVisitor& v) override
    {
        v("initLevel", initLevel)("addXpOnLevel", addXpOnLevel).AtLeast("initXp", initXp, LeastInitXp());
    }
    // Collects the listeners (active objects only), raises an initXp that gives initLevel a
    // threshold of 0 or less to LeastInitXp() (with an error), and loads the stored values; a value
    // equal to the starting 0 is neither announced nor written.
    void Awake() override;
    // The smallest initXp that gives initLevel a threshold above 0.
    int LeastInitXp() const;

    int CurrentLevel() const { return _currentLevel; }
    int CurrentXp() const { return _currentXp; }
    // The experience needed to leave the current level (saturated to the int range).
    int MaxXp() const;

    // A negative amount lowers the experience, below 0 too; the level never goes down. The
    // experience saturates at the int range instead of wrapping.
    void AddXp(int xpAmount);
    // Writes both keys with the current values.
    void Save();

    // The store keys of an object named `objectName`.
    static std::string LevelKeyOf(std::string_view objectName);
    static std::string XpKeyOf(std::string_view objectName);

private:
    void SetCurrentLevel(int value);
    void SetCurrentXp(int value);
    std::int64_t Threshold(int level) const;
    // The error for a threshold of 0 or less at `level`.
    void RefuseThreshold(int level) const;
    // At creation: a threshold that is, or will become, 0 or less.
    void CheckThresholds() const;
    std::vector<IGameObjectLevelListener*> Listeners() const;

    std::vector<Engine::Ref<IGameObjectLevelListener>> _gameObjectLevelListeners;
    int _currentLevel = 0;
    int _currentXp = 0;
};

} // namespace Loomwork::Gameplay
