/*
 * Relates canvas units to screen pixels and ties the canvas to the UI services while it is
 * enabled. The root rectangle divides the screen by the scale factor and the root matrix
 * multiplies by it, so the rectangle's edges land on the screen's edges.
 */
#include "engine/ui/canvas.h"

#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaleFactor(Vec2 screen, Vec2 reference, float match)
{
    // Written as negations so that NaN sizes fail as well; returning 1 also keeps RootRect from
    // dividing by zero.
    if (!(reference.x > 0) || !(reference.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // For 2160 x 1920 against 1080 x 1920 the logs are 1 and 0; a match of 0.5 gives 2^0.5, about
    // 1.41, where averaging the ratios would give 1.5.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

void Canvas::Describe(FieldVisitor& v)
{
    v("referenceResolution", referenceResolution)("matchWidthOrHeight", matchWidthOrHeight)("sortingOrder",
                                                                                            sortingOrder);
}

// Every canvas brings the event system, so a scene with UI takes input without further set-up.
void Canvas::Awake() { runtime().Service<EventSystem>(); }

void Canvas::OnEnable() { runtime().Service<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable()
{
    if (auto* ui = runtime().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::LateUpdate()
{
    // Drawing lays out again, after late updates that may still change texts: once is enough.
    if (!runtime().Service<Renderer>().DrawsFrames()) runtime().Service<UiSystem>().LayOut(*this);
}

Vec2 Canvas::screenSize() const { return runtime().Service<Renderer>().ScreenSize(); }

float Canvas::scaleFactor() const { return CanvasScaleFactor(screenSize(), referenceResolution, matchWidthOrHeight); }

Rect Canvas::RootRect() const
{
    Vec2 screen = screenSize();
    float s = scaleFactor();
    float w = screen.x / s, h = screen.y / s;
    return {-w * 0.5f, -h * 0.5f, w, h};
}

UiMatrix Canvas::RootToScreen() const
{
    Vec2 screen = screenSize();
    float s = scaleFactor();
    // Scaling comes first, then the shift in pixels: at scale 2 on a 2160 wide screen, x = -540
    // becomes -1080, then 0.
    return UiMatrix::Translate(screen * 0.5f) * UiMatrix::Scale({s, s});
}

} // namespace Engine
