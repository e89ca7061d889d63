/*
 * Builds tweens that read and write one transform property through a getter and a setter lambda.
 * The Tweens service, reached through the transform's game object, takes each one on, and the
 * returned handle controls it. The lambdas hold the transform by reference, so it is also passed
 * as the target, which ties the tween to the object's life. Euler angle tweens build their core by
 * hand; the others go through the service's To or Punch.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"

#include <memory>

namespace Engine {
namespace {

Tweens& ServiceOf(Transform& t) { return t.gameObject().runtime().Service<Tweens>(); }

} // namespace

Tween TweenPosition(Transform& t, Vec3 end, float duration)
{
    return ServiceOf(t).To<Vec3>(
        t, [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenLocalPosition(Transform& t, Vec3 end, float duration)
{
    return ServiceOf(t).To<Vec3>(
        t, [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenLocalX(Transform& t, float end, float duration)
{
    return ServiceOf(t).To<float>(
        t, [&t] { return t.localPosition().x; },
        [&t](float x) {
            // Reads the position afresh at each step, so a tween of y or z can run beside this one
            // without being overwritten.
            Vec3 p = t.localPosition();
            t.SetLocalPosition({x, p.y, p.z});
        },
        end, duration);
}

Tween TweenLocalY(Transform& t, float end, float duration)
{
    return ServiceOf(t).To<float>(
        t, [&t] { return t.localPosition().y; },
        [&t](float y) {
            Vec3 p = t.localPosition();
            t.SetLocalPosition({p.x, y, p.z});
        },
        end, duration);
}

Tween TweenLocalScale(Transform& t, Vec3 end, float duration)
{
    return ServiceOf(t).To<Vec3>(
        t, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, end, duration);
}

// Only x is read as the start, and each step writes one value to all three axes: a scale of (1, 2,
// 3) becomes uniform at the first write, starting from 1.
Tween TweenLocalScale(Transform& t, float end, float duration)
{
    return ServiceOf(t).To<float>(
        t, [&t] { return t.localScale().x; },
        [&t](float s) {
            t.SetLocalScale({s, s, s});
        },
        end, duration);
}

Tween TweenRotation(Transform& t, Quat end, float duration)
{
    return ServiceOf(t).To<Quat>(
        t, [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); }, end, duration);
}

Tween TweenLocalRotation(Transform& t, Quat end, float duration)
{
    return ServiceOf(t).To<Quat>(
        t, [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); }, end, duration);
}

namespace {
// Animates the angles themselves and rebuilds the quaternion at each write. The world flag is
// captured by value and picks the same space for reading and writing.
Tween EulerTween(Transform& t, Vec3 end, float duration, bool world)
{
    auto core = std::make_shared<Detail::ValueTween<Vec3>>(
        [&t, world] { return (world ? t.rotation() : t.localRotation()).EulerAngles(); },
        [&t, world](Vec3 e) {
            if (world) t.SetRotation(Quat::Euler(e));
            else t.SetLocalRotation(Quat::Euler(e));
        },
        end, std::max(0.0f, duration));
    // Both fields are set before the move gives the core away.
    core->shortestAngles = true;
    core->target = t;
    return ServiceOf(t).Add(std::move(core));
}
} // namespace

Tween TweenEulerAngles(Transform& t, Vec3 endDegrees, float duration)
{
    return EulerTween(t, endDegrees, duration, true);
}

Tween TweenLocalEulerAngles(Transform& t, Vec3 endDegrees, float duration)
{
    return EulerTween(t, endDegrees, duration, false);
}

Tween PunchScale(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity)
{
    return ServiceOf(t).Punch<Vec3>(
        t, [&t] { return t.localScale(); }, [&t](Vec3 s) { t.SetLocalScale(s); }, punch, duration, vibrato, elasticity);
}

Tween PunchPosition(Transform& t, Vec3 punch, float duration, float vibrato, float elasticity)
{
    return ServiceOf(t).Punch<Vec3>(
        t, [&t] { return t.localPosition(); }, [&t](Vec3 p) { t.SetLocalPosition(p); }, punch, duration, vibrato,
        elasticity);
}

// The getter saves the rotation at the moment the start value is read, and the setter shares that
// copy through base. Each write turns from the saved rotation, not the current one, so the steps
// do not add up.
Tween PunchRotation(Transform& t, Vec3 punchDegrees, float duration, float vibrato, float elasticity)
{
    // The punch runs as an Euler offset from zero, so its end (a zero offset) restores the exact start.
    auto base = std::make_shared<Quat>();
    return ServiceOf(t).Punch<Vec3>(
        t,
        [&t, base] {
            *base = t.localRotation();
            return Vec3{};
        },
        [&t, base](Vec3 e) { t.SetLocalRotation(e == Vec3{} ? *base : *base * Quat::Euler(e)); }, punchDegrees,
        duration, vibrato, elasticity);
}

int KillTweensOf(Transform& t, bool complete) { return ServiceOf(t).KillTweensOf(t, complete); }

} // namespace Engine
