#pragma once
// Where a screen UI element stands on the screen: its pivot in screen pixels (origin bottom left),
// with its local depth as z. This is the element's "world position" on a screen overlay, so it can be
// read and set in the same pixels the pointer reports, at any window size and canvas scaling.

#include "engine/math/vec.h"

namespace Engine {
class RectTransform;
}

namespace Loomwork::Modules::CreativeSystem {

Engine::Vec3 ScreenPlace(const Engine::RectTransform& rect);
// Moves the element's anchored position so its pivot lands on `place`; the anchors, size and any
// local offset stay. Nothing happens when the element's parent map cannot be inverted.
void SetScreenPlace(Engine::RectTransform& rect, Engine::Vec3 place);

} // namespace Loomwork::Modules::CreativeSystem
