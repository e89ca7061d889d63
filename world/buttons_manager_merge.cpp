// The two merges of the buttons manager: partners leave physics, slide together, vanish, and one
// button of the next level takes their place.

#include "world/buttons_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/render/particle_system.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "world/board_tile.h"
#include "world/game_button.h"
#include "world/safe_area.h"

#include <string>

namespace Korvend::World {

bool ButtonsManager::CanMerge(const GameButton* gameButton1, const GameButton* gameButton2) const
{
    if (!gameButton1 || !gameButton2) return false;
    if (gameButton1->index != gameButton2->index) return false;
    // With five templates, index 3 may merge and index 4 may not. The test for a negative index
    // must come first: -1 cast to size_t and raised by one wraps to 0 and would pass the size
    // test.
    return gameButton1->index >= 0 && std::size_t(gameButton1->index) + 1 < buttonsInOrder.size();
}

bool ButtonsManager::Merge(GameButton* dropped, GameButton* target)
{
    if (!CanMerge(dropped, target)) return false;
    // The result is fixed before the slide starts, while the target still stands in its place and
    // both partners exist.
    MergeResult result{mainButton, target->transform().position(), dropped->Level() + 1};
    std::vector<Engine::Ref<BoardTile>> reserved;
    // Each tile that holds the target stays reserved while the partners slide. The list is copied
    // into the completion callback, which ends the reservation.
    for (BoardTile* tile : runtime().FindObjectsOfType<BoardTile>())
        if (tile->CurrentGameButton() == target) {
            tile->SetReserved(true);
            reserved.emplace_back(tile);
        }
    // The result takes the cell at once: the board's next probe is 0.05 s away.
    bool started = StartMerge(*dropped, *target, BoardMergeDuration, result, [reserved](GameButton* merged) {
        // When no result could be made, merged is null: the tile is then left without a button,
        // but its reservation still ends.
        for (auto& tile : reserved)
            if (tile) {
                tile->SetCurrentGameButton(merged);
                tile->SetReserved(false);
            }
    });
    // A refused merge never calls the callback, so the reservations are undone here.
    if (!started)
        for (auto& tile : reserved)
            if (tile) tile->SetReserved(false);
    return started;
}

bool ButtonsManager::Merge(GameButton* held, GameButton* dropped, SafeArea* safeArea,
                           std::function<void(GameButton*)> onMergeCompleted)
{
    if (!CanMerge(held, dropped)) return false;
    if (!safeArea) {
        Engine::Log::Warning("ButtonsManager: a safe-area merge needs its safe area");
        return false;
    }
    // Two buttons of level n make one of level n + 1, wherever they merge.
    MergeResult result{buttonsInOrder[std::size_t(held->index) + 1], safeArea->transform().position(),
                       held->Level() + 1};
    // CanMerge has already proved that index + 1 lies inside buttonsInOrder, so the lookup above
    // needs no check of its own.
    return StartMerge(*held, *dropped, SafeAreaMergeDuration, result, std::move(onMergeCompleted));
}

bool ButtonsManager::StartMerge(GameButton& first, GameButton& second, float duration, MergeResult result,
                                MergeCompleted onMergeCompleted)
{
    // Both refusals come before PrepareToDie, so refused partners stay as they were. CanMerge does
    // not catch a button paired with itself, since its index equals its own.
    if (&first == &second) {
        Engine::Log::Warning("ButtonsManager: a button cannot merge with itself");
        return false;
    }
    // The first partner alone is checked because both callers derive the result's level from it.
    if (first.Level() >= GameButton::MaxLevel) {
        Engine::Log::Warning("ButtonsManager: '" + first.gameObject().name() + "' has the highest level, " +
                             std::to_string(GameButton::MaxLevel) + ", and merges no further");
        return false;
    }
    // Read before the tweens move the second partner. Both slides end here: the first starts one
    // unit left of its own place and the second one unit right, so a second partner at x = 2 jumps
    // to 3 and slides back to 2.
    Engine::Vec3 meeting = second.transform().position();
    first.PrepareToDie();
    second.PrepareToDie();

    Engine::Vec3 left{-1, 0, 0};
    Engine::Vec3 right{1, 0, 0};
    Engine::Sequence slide = runtime().Service<Engine::Tweens>().CreateSequence();
    slide.Join(Engine::TweenPosition(first.transform(), meeting, duration)
                   .From(first.transform().position() + left)
                   .SetEase(Engine::Ease::InBack));
    slide.Join(Engine::TweenPosition(second.transform(), meeting, duration)
                   .From(second.transform().position() + right)
                   .SetEase(Engine::Ease::InBack));

    Engine::Ref<ButtonsManager> self(this);
    Engine::Ref<GameButton> a(&first), b(&second);
    // Partners or manager may be destroyed during the slide. If the manager is gone no result is
    // made, but the callback still runs with null so that its owner can release what it holds.
    slide.OnComplete([self, a, b, result, done = std::move(onMergeCompleted)] {
        if (self) self->CompleteMerge(a.Get(), b.Get(), result, done);
        else if (done) done(nullptr);
    });
    return true;
}

// The partners leave the list before the result enters it, so the power sum never counts both. A
// partner that has vanished is skipped and the result is made all the same.
void ButtonsManager::CompleteMerge(GameButton* first, GameButton* second, const MergeResult& result,
                                   const MergeCompleted& onMergeCompleted)
{
    for (GameButton* partner : {first, second}) {
        if (!partner) continue;
        partner->Die();
        OnButtonDie(*partner);
    }
    GameButton* merged = CreateButton(result.buttonTemplate.Get(), result.position);
    if (merged) {
        merged->Setup(true, result.level);
        PlayMergeEffects(*merged);
        merged->DoFadeInAnimation();
        merged->TriggerChange();
    }
    // The callback runs before the event, so on the board the tile already holds the result when
    // listeners hear of it. It also runs with null, whereas the event needs a real button.
    if (onMergeCompleted) onMergeCompleted(merged);
    if (merged) OnButtonsMerged.Invoke(merged);
}

void ButtonsManager::PlayMergeEffects(GameButton& merged)
{
    if (mergeFeedbacks) mergeFeedbacks->Play();
    if (!mergeParticle) return;
    // One particle system serves all merges, so it is moved to the result before it plays; a
    // button without a middle point lends its own position.
    Engine::Transform* centre = merged.MiddlePoint();
    mergeParticle->transform().SetPosition(centre ? centre->position() : merged.transform().position());
    mergeParticle->Play();
}

} // namespace Korvend::World
