/*
 * Keeps one goal's reached flag in memory and in the save store. Setup must come first: it takes
 * the manager and, through the manager's runtime, the store, then loads the flag. Complete changes
 * only the flag in memory and reports it; the store is written later, by Save.
 */
#include "modules/achievement/achievement.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/stores.h"
#include "modules/achievement/achievement_manager.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::AchievementSystem {

void Achievement::Setup(AchievementManager& achievementManager)
{
    _achievementManager = &achievementManager;
    _store = &achievementManager.runtime().Service<Engine::Stores>().save();
    SetIsAchieved(Shared::ReadStoredBool(*_store, AchievedKey(), false, Owner()));
}

void Achievement::Complete()
{
    if (!IsSetUp("its completion")) return;
    // The flag and the change mark are set before anyone is told, so a handler that reads
    // IsAchieved or saves at once meets the finished state.
    SetIsAchieved(true);
    _hasChanged = true;
    _achievementManager->OnAchievementCompleted(*this);
    OnAchieved.Invoke();
}

void Achievement::Save()
{
    if (!_hasChanged || !_store) return;
    _store->SetBool(AchievedKey(), _isAchieved);
}

bool Achievement::IsSetUp(std::string_view what) const
{
    if (_achievementManager && _store) return true;
    Engine::Log::Warning(Owner() +
                         " has no achievement manager to report to (it was never set up, or its manager "
                         "is gone), so " +
                         std::string(what) + " is not counted");
    return false;
}

std::string Achievement::Owner() const { return std::string(TypeName()) + " '" + achievementName + "'"; }

} // namespace Loomwork::Modules::AchievementSystem
