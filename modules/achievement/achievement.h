#pragma once
// A goal the player reaches once. The asset knows whether it is reached, keeps that in the save
// store under "AchievementsKey" + achievementName, and announces the completion: first to the
// manager that set it up (its log line and listeners), then to its own OnAchieved. Derived kinds
// add the progress that leads to it and call Complete() once.

#include "engine/content/asset.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"

#include <string>
#include <string_view>

namespace Engine {
class SaveStore;
}

namespace Loomwork::Modules::AchievementSystem {

class AchievementManager;

class Achievement : public Engine::Asset {
public:
    void Describe(Engine::FieldVisitor& v) override
    {
        v("achievementName", achievementName)("description", description);
    }

    const std::string& AchievementName() const { return achievementName; }
    // The text of the completion notice.
    const std::string& Description() const { return description; }
    bool IsAchieved() const { return _isAchieved; }
    std::string AchievedKey() const { return std::string(AchievementsKey) + achievementName; }

    Engine::Event<> OnAchieved;

    // Keeps the manager, then loads whether the goal is reached (a missing key reads as not).
    virtual void Setup(AchievementManager& achievementManager);
    // Marks the goal reached, reports it to the manager, then raises OnAchieved. It does not test
    // whether the goal was reached before. Refused, with a warning, without the manager of a
    // set-up: nothing would hear of it or keep it.
    virtual void Complete();
    // Writes IsAchieved once anything changed in this run.
    virtual void Save();

protected:
    static constexpr std::string_view AchievementsKey = "AchievementsKey";

    // The store of the set-up; null before it.
    Engine::SaveStore* Store() const { return _store; }
    // False, with a warning that `what` is not counted, without the manager of a set-up.
    bool IsSetUp(std::string_view what) const;
    // "JumpAchievement 'Jumper'", for warnings.
    std::string Owner() const;

    std::string achievementName = "Name";
    std::string description = "Description";
    bool _hasChanged = false;
    Engine::Ref<AchievementManager> _achievementManager;

private:
    void SetIsAchieved(bool achieved) { _isAchieved = achieved; }

    bool _isAchieved = false;
    Engine::SaveStore* _store = nullptr;
};

} // namespace Loomwork::Modules::AchievementSystem
