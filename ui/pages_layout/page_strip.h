#pragma once
// The arithmetic shared by the paged strips: where page k sits, how a drag and a release move the
// strip, and the critically damped step that carries it towards its goal. With page width W, page k
// (from 1) is shown at anchored x = -W/2 - W * (k - 1).

#include "engine/math/vec.h"

namespace Engine {
class RectTransform;
struct PointerEventData;
} // namespace Engine

namespace Loomwork::UI::PagesLayout {

// The strip's x that shows page `page`; 0 and below mean page 1, there is no upper bound.
float PagePosition(int page, float pageWidth);
// The strip's x while dragged: `x` held between the two half-page overhangs, [-W * pages, 0].
float ClampDrag(float x, float pageWidth, int pages);
// The page a release at strip x `x` snaps to: the nearest, halves going to the even page, within
// 1 to `pages`.
int SnapPage(float x, float pageWidth, int pages);
// How far the finger has travelled along x since it pressed, in the units of the strip's parent:
// the strip keeps up with the finger whatever the screen's size.
float PointerTravelX(const Engine::RectTransform& strip, const Engine::PointerEventData& data);
// Whole-number rounding with halves to the even neighbour.
double RoundHalfToEven(double value);

// One step of the critically damped spring (the one of Game Programming Gems 4) from `current`
// towards `goal` over `smoothTime`, with no speed limit; `velocity` carries over between steps. A
// step of 0 seconds leaves everything where it is.
Engine::Vec2 SmoothStep(Engine::Vec2 current, Engine::Vec2 goal, Engine::Vec2& velocity, float smoothTime,
                        float deltaTime);

} // namespace Loomwork::UI::PagesLayout
