/*
 * Colours a row of star graphics from the last won level, none lit if there is no such level, and
 * starts a delayed punch on each lit one.
 */
#include "modules/levels/level_stars_display.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "modules/levels/levels_manager.h"

namespace Loomwork::Modules::LevelsSystem {

void LevelStarsDisplay::OnEnable()
{
    auto* levels = LevelsManager::Instance.Get();
    auto won = levels ? levels->LastWonLevel() : nullptr;
    int count = won ? won->LevelStars() : 0;
    for (int i = 0; i < int(stars.size()); ++i) {
        Engine::Graphic* star = stars[std::size_t(i)].Get();
        if (!star) continue;
        bool lit = i < count;
        star->color = lit ? wonColor : emptyColor;
        if (!lit) continue;
        Engine::Transform& t = star->transform();
        Engine::KillTweensOf(t);
        // A pop cut short can leave the star stretched, so the scale is reset before the new
        // punch.
        t.SetLocalScale({1, 1, 1});
        // With the default `popDelay`, the first three stars pop at 0.2, 0.35 and 0.5 seconds.
        Engine::PunchScale(t, {0.35f, 0.35f, 0}, 0.4f, 6, 1).SetDelay(0.2f + popDelay * float(i)).SetUpdate(true);
    }
}

} // namespace Loomwork::Modules::LevelsSystem
