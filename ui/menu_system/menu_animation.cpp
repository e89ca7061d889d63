/*
 * Turns a list of animation items into one sequence; opening and closing differ only in the list,
 * the direction and the field name put into the error. Both store their result in _sequence, which
 * is how a new run finds the one it must stop.
 */
#include "ui/menu_system/menu_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

#include <string>

namespace Loomwork::UI::MenuSystem {

Engine::Sequence MenuAnimation::Open() { return Play(openAnimation, true, "openAnimation"); }

Engine::Sequence MenuAnimation::Close() { return Play(closeAnimation, false, "closeAnimation"); }

Engine::Sequence MenuAnimation::Play(const Items& items, bool forward, const char* field)
{
    // Killed before the new one is built, or an interrupted close would go on driving items that
    // the opening now moves.
    _sequence.Kill();
    _sequence = runtime().Service<Engine::Tweens>().CreateSequence();
    _sequence.SetUpdate(true);
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* item = items[i].Get();
        if (!item) {
            Engine::Log::Error("MenuAnimation '" + gameObject().Path() + "': " + field + "[" + std::to_string(i) +
                               "] names no animation item; it is left out");
            continue;
        }
        Engine::Tween tween = forward ? item->Animate() : item->AnimateReverse();
        // A list whose entries are all unset, or give no active tween, yields an empty sequence.
        if (tween.IsActive()) _sequence.Join(tween);
    }
    return _sequence;
}

} // namespace Loomwork::UI::MenuSystem
