/*
 * Carries an achievement's progress number from the store through play and back to the store.
 */
#include "world/achievements/progress_achievement.h"

#include "engine/store/save_store.h"
#include "modules/shared/checked_math.h"
#include "modules/shared/checked_store.h"

namespace Korvend::World {

void ProgressAchievement::Setup(Loomwork::Modules::AchievementSystem::AchievementManager& achievementManager)
{
    Achievement::Setup(achievementManager);
    // Advance ignores an achieved goal, so its stored number is not needed.
    if (!IsAchieved()) _progress = Loomwork::Modules::Shared::ReadStoredInt(*Store(), ProgressKey(), 0, Owner());
}

void ProgressAchievement::Save()
{
    Achievement::Save();
    if (_hasChanged && Store()) Store()->SetInt(ProgressKey(), _progress);
}

void ProgressAchievement::Advance(int progress)
{
    if (IsAchieved() || progress <= _progress) return;
    if (!IsSetUp("its progress")) return;
    _progress = progress;
    // With Needed() 10 and a progress of 9, one CountOne gives 10 and completes the goal.
    if (_progress >= Needed()) Complete();
    _hasChanged = true;
}

// At the largest int the sum stays the same, and Advance then sees no increase.
void ProgressAchievement::CountOne() { Advance(Loomwork::Modules::Shared::SaturatingAdd(_progress, 1)); }

} // namespace Korvend::World
