/*
 * Computes positions for a strip whose x falls by one page width per page. A drag passes through
 * PointerTravelX and ClampDrag, a release through SnapPage and PagePosition, and SmoothStep then
 * carries the strip towards the result. No state is kept here between calls; the velocity belongs
 * to the caller.
 */
#include "ui/pages_layout/page_strip.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace Loomwork::UI::PagesLayout {

float PagePosition(int page, float pageWidth) { return -pageWidth / 2 - pageWidth * float(std::max(page, 1) - 1); }

float ClampDrag(float x, float pageWidth, int pages)
{
    float far = -pageWidth * float(pages);
    // std::clamp needs its lower bound first, and a negative width would put `far` above 0, hence
    // the min and max.
    return std::clamp(x, std::min(far, 0.0f), std::max(far, 0.0f));
}

float PointerTravelX(const Engine::RectTransform& strip, const Engine::PointerEventData& data)
{
    Engine::Transform* parent = strip.transform().parent();
    auto* parentRect = parent ? parent->gameObject().GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Vec2 from, to;
    // Both points are taken in the parent's space because the strip itself moves during the drag,
    // and its own coordinates would move with it.
    if (parentRect && parentRect->ScreenToLocal(data.pressPosition, from) &&
        parentRect->ScreenToLocal(data.position, to))
        return to.x - from.x;
    Engine::Canvas* canvas = strip.canvas();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // Without a usable parent rectangle, screen distance is divided by the canvas scale: 300 at a
    // scale of 1.5 is 200.
    return (data.position.x - data.pressPosition.x) / (scale > 0 ? scale : 1.0f);
}

double RoundHalfToEven(double value)
{
    double below = std::floor(value);
    double rest = value - below;
    if (rest > 0.5) return below + 1;
    if (rest < 0.5) return below;
    // 2.5 gives 2 and 3.5 gives 4; for -2.5 the floor -3 is odd, so the result is -2.
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

int SnapPage(float x, float pageWidth, int pages)
{
    // A strip without width cannot tell its pages apart: the first one stands.
    if (!(pageWidth > 0)) return 1;
    // The inverse of PagePosition, giving minus the page number: at width 700, x -1050 gives -2,
    // and x -1400, midway between pages 2 and 3, gives -2.5 and so page 2.
    double r = RoundHalfToEven((double(x) - double(pageWidth) / 2) / double(pageWidth));
    // Counting at least one page keeps the bounds in order when there are none; the answer is then
    // 1.
    r = std::clamp(r, -double(std::max(pages, 1)), -1.0);
    return int(-r);
}

Engine::Vec2 SmoothStep(Engine::Vec2 current, Engine::Vec2 goal, Engine::Vec2& velocity, float smoothTime,
                        float deltaTime)
{
    // Keeps omega finite when the smoothing time is 0, as it is for callers that multiply it by a
    // frame time of 0.
    float t = std::max(0.0001f, smoothTime);
    float omega = 2 / t;
    float a = omega * deltaTime;
    // Approximates exp(-a): for a = 0.1 it gives about 0.905.
    float e = 1 / (1 + a + 0.48f * a * a + 0.235f * a * a * a);
    Engine::Vec2 d = current - goal;
    Engine::Vec2 step = (velocity + d * omega) * deltaTime;
    velocity = (velocity - step * omega) * e;
    Engine::Vec2 next = goal + (d + step) * e;
    Engine::Vec2 toGoal = goal - current, past = next - goal;
    // A positive product means the step went past the goal; the strip stops on it and loses its
    // speed, so it does not swing back.
    if (toGoal.x * past.x + toGoal.y * past.y > 0) {
        velocity = {0, 0};
        return goal;
    }
    return next;
}

} // namespace Loomwork::UI::PagesLayout
