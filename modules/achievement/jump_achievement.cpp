/*
 * Adds a jump count to the base achievement: AddJump raises it in memory, and Save writes it to
 * the store that the base set-up took.
 */
#include "modules/achievement/jump_achievement.h"

#include "engine/store/save_store.h"
#include "modules/shared/checked_math.h"
#include "modules/shared/checked_store.h"

namespace Loomwork::Modules::AchievementSystem {

void JumpAchievement::Setup(AchievementManager& achievementManager)
{
    Achievement::Setup(achievementManager);
    // AddJump marks no change on an achieved one, so jumps do not make Save write its unread 0
    // over the stored count.
    if (!IsAchieved()) _jumpedCount = Shared::ReadStoredInt(*Store(), JumpCountKey, 0, Owner());
}

void JumpAchievement::AddJump()
{
    if (IsAchieved()) return;
    if (!IsSetUp("a jump")) return;
    // A damaged save may hold the largest count already; it must not wrap round.
    _jumpedCount = Shared::SaturatingAdd(_jumpedCount, 1);
    // With jumpCount 20, the jump that takes the count from 19 to 20 completes; later ones return
    // at the top.
    if (_jumpedCount >= jumpCount) Complete();
    _hasChanged = true;
}

void JumpAchievement::Save()
{
    Achievement::Save();
    if (_hasChanged && Store()) Store()->SetInt(JumpCountKey, _jumpedCount);
}

} // namespace Loomwork::Modules::AchievementSystem
