/*
 * Carries completions from the achievement manager to the notification manager while enabled.
 * OnEnable adds a handler to the manager's event and keeps both the manager and the handler's
 * number, the pair OnDisable needs to take it off again. The notification manager is looked up
 * only when a notice is due.
 */
#include "modules/achievement/achievements_notification.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/achievement/achievement_manager.h"
#include "modules/notification/notification_manager.h"

namespace Loomwork::Modules::AchievementSystem {

void AchievementsNotification::OnEnable()
{
    // Looked up once per enabling: a manager set up later is not heard until this component is
    // enabled again.
    AchievementManager* manager = AchievementManager::Instance;
    if (!manager) {
        Engine::Log::Error("AchievementsNotification '" + gameObject().Path() +
                           "': no achievement manager is set up; completed achievements show no notice");
        return;
    }
    // Kept apart from Instance, which may name another manager or none by the time OnDisable
    // removes the handler.
    _listened = manager;
    Engine::Ref<AchievementsNotification> self(this);
    _listener = manager->OnAnyAchievementCompleted.Add([self](Achievement& achievement) {
        if (self) self->Show(achievement);
    });
}

void AchievementsNotification::OnDisable()
{
    if (AchievementManager* manager = _listened.Get()) manager->OnAnyAchievementCompleted.Remove(_listener);
    _listened.Reset();
    _listener = 0;
}

void AchievementsNotification::Show(const Achievement& achievement)
{
    using NotificationSystem::NotificationManager;
    if (!NotificationManager::Instance) {
        Engine::Log::Warning("AchievementsNotification: no notification manager is set up to show '" +
                             achievement.AchievementName() + "'");
        return;
    }
    NotificationManager::Instance->Notify(achievement.Description(), NoticeSeconds,
                                          NotificationSystem::NotificationIconType::Idle, true);
}

} // namespace Loomwork::Modules::AchievementSystem
