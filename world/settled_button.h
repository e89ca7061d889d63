#pragma once
// The button a holder holds once it has come to rest on it: not while it still slides there after
// a drop, a merge or a purchase.

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "world/game_button.h"

#include <cmath>

namespace Korvend::World {

inline constexpr float SettledDistance = 0.05f;

template <class Holder>
GameButton* SettledButton(const Holder& holder)
{
    GameButton* button = holder.CurrentGameButton();
    if (!button || !button->gameObject().activeInHierarchy()) return nullptr;
    Engine::Vec3 d = button->transform().position() - holder.transform().position();
    return std::hypot(d.x, d.y) <= SettledDistance ? button : nullptr;
}

} // namespace Korvend::World
