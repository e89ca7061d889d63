/*
 * Builds UI tweens as pairs of a getter and a setter handed to the `Tweens` service, while scale
 * and rotation are passed on to the transform tweens. The first argument of `To` is the target:
 * the transform for rectangle tweens, the component itself for groups and graphics. The lambdas
 * capture the component by reference, so they may run only while it lives.
 */
#include "engine/ui/ui_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
namespace {

Tweens& ServiceOf(Component& c) { return c.runtime().Service<Tweens>(); }

} // namespace

Tween TweenAnchorPos(RectTransform& r, Vec2 end, float duration)
{
    // Writes both axes at each step, so it competes with an X or Y tween on the same rectangle.
    return ServiceOf(r).To<Vec2>(
        r.transform(), [&r] { return r.anchoredPosition; }, [&r](Vec2 p) { r.anchoredPosition = p; }, end, duration);
}

Tween TweenAnchorPosX(RectTransform& r, float end, float duration)
{
    // Touches x alone, which lets it run beside a Y tween with its own ease or duration.
    return ServiceOf(r).To<float>(
        r.transform(), [&r] { return r.anchoredPosition.x; }, [&r](float x) { r.anchoredPosition.x = x; }, end,
        duration);
}

Tween TweenAnchorPosY(RectTransform& r, float end, float duration)
{
    return ServiceOf(r).To<float>(
        r.transform(), [&r] { return r.anchoredPosition.y; }, [&r](float y) { r.anchoredPosition.y = y; }, end,
        duration);
}

Tween TweenAnchorPos3D(RectTransform& r, Vec3 end, float duration)
{
    return ServiceOf(r).To<Vec3>(
        r.transform(), [&r] { return r.anchoredPosition3D(); }, [&r](Vec3 p) { r.SetAnchoredPosition3D(p); }, end,
        duration);
}

Tween TweenSizeDelta(RectTransform& r, Vec2 end, float duration)
{
    // The end value is relative to the anchors: under a parent 400 wide with anchors at 0 and 1,
    // an x of -40 means a width of 360. An enabled ContentSizeFitter rewrites the axes it fits at
    // each layout.
    return ServiceOf(r).To<Vec2>(
        r.transform(), [&r] { return r.sizeDelta; }, [&r](Vec2 s) { r.sizeDelta = s; }, end, duration);
}

Tween TweenScale(RectTransform& r, Vec3 end, float duration) { return TweenLocalScale(r.transform(), end, duration); }

Tween TweenScale(RectTransform& r, float end, float duration) { return TweenLocalScale(r.transform(), end, duration); }

Tween TweenRotation(RectTransform& r, Vec3 endDegrees, float duration)
{
    return TweenEulerAngles(r.transform(), endDegrees, duration);
}

Tween TweenLocalRotation(RectTransform& r, Vec3 endDegrees, float duration)
{
    return TweenLocalEulerAngles(r.transform(), endDegrees, duration);
}

Tween TweenAlpha(CanvasGroup& g, float end, float duration)
{
    // `DrawTree` clamps this value when reading it, so an ease that overshoots 1 does not show.
    return ServiceOf(g).To<float>(
        &g, [&g] { return g.alpha; }, [&g](float a) { g.alpha = a; }, end, duration);
}

Tween TweenColor(Graphic& g, Color end, float duration)
{
    // Covers the alpha too, so it competes with `TweenAlpha` on the same graphic.
    return ServiceOf(g).To<Color>(
        &g, [&g] { return g.color; }, [&g](Color c) { g.color = c; }, end, duration);
}

Tween TweenAlpha(Graphic& g, float end, float duration)
{
    return ServiceOf(g).To<float>(
        &g, [&g] { return g.color.a; }, [&g](float a) { g.color.a = a; }, end, duration);
}

} // namespace Engine
