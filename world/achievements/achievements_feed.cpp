/*
 * Turns events of the level into progress on achievements. While enabled it listens to three
 * sources: the game state, the placement of any button, and the merges of the buttons manager.
 * Each handler hands its event through ForEach to the achievements of a single kind, and OnDisable
 * undoes the subscriptions OnEnable made.
 */
#include "world/achievements/achievements_feed.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "modules/achievement/achievement_manager.h"
#include "world/achievements/game_achievements.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"

namespace Korvend::World {
namespace {

using Loomwork::Modules::AchievementSystem::AchievementManager;

// Kind is named by the caller and F is deduced. Without an achievement manager the event is
// dropped, not kept for later.
template <class Kind, class F>
void ForEach(F&& f)
{
    if (!AchievementManager::Instance) return;
    for (Kind* achievement : AchievementManager::Instance->AchievementsOf<Kind>()) f(*achievement);
}

} // namespace

void AchievementsFeed::OnEnable()
{
    Loomwork::Core::GameStateEvent::AddListener(this);
    Engine::Ref<AchievementsFeed> self(this);
    _placedListener = GameButton::OnAnyGameButtonChangedLocation.Add([self](GameButton* button) {
        if (self && button) self->OnButtonInPlay(*button);
    });
    _listening = true;
    // Remembered so that OnDisable removes the listener from the manager it was added to, even if
    // Instance has changed by then.
    _buttonsManager = ButtonsManager::Instance;
    if (ButtonsManager* manager = _buttonsManager.Get())
        _mergedListener = manager->OnButtonsMerged.Add([self](GameButton* merged) {
            if (self && merged) self->OnMerged(*merged);
        });
    else
        Engine::Log::Error("AchievementsFeed '" + gameObject().Path() +
                           "': the scene has no buttons manager; merges count for no achievement");
}

void AchievementsFeed::OnDisable()
{
    // Without a matching OnEnable the listener ids are not current, so nothing may be removed.
    if (!_listening) return;
    Loomwork::Core::GameStateEvent::RemoveListener(this);
    GameButton::OnAnyGameButtonChangedLocation.Remove(_placedListener);
    if (ButtonsManager* manager = _buttonsManager.Get()) manager->OnButtonsMerged.Remove(_mergedListener);
    _buttonsManager.Reset();
    _listening = false;
}

void AchievementsFeed::OnGameStateChanged(Loomwork::Core::GameState newState, Loomwork::Core::GameState)
{
    if (newState == Loomwork::Core::GameState::Win) ForEach<LevelsWonAchievement>([](auto& a) { a.AddLevelWon(); });
}

void AchievementsFeed::OnMerged(GameButton&)
{
    ForEach<MergeAchievement>([](auto& a) { a.AddMerge(); });
}

void AchievementsFeed::OnButtonInPlay(const GameButton& button)
{
    // A button that is merging away is no longer in play.
    if (button.gameObject().IsDestroyed() || !button.gameObject().activeInHierarchy()) return;
    // Every move reports the level again; this is harmless, because Advance ignores a level that
    // is not above the progress so far.
    int level = button.Level();
    ForEach<ButtonLevelAchievement>([level](auto& a) { a.ReachLevel(level); });
}

} // namespace Korvend::World
