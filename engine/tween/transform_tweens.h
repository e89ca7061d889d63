#pragma once
// Tweens and punches of a transform. Each belongs to the transform's object (its target), so
// KillTweensOf(transform) stops them, and they end silently when the object is destroyed.

#include "engine/tween/tween.h"

namespace Engine {

class Transform;

// World and local position.
Tween TweenPosition(Transform& transform, Vec3 end, float duration);
Tween TweenLocalPosition(Transform& transform, Vec3 end, float duration);
// One local coordinate; TweenLocalY is the "height" of buttons and enemy bodies.
Tween TweenLocalX(Transform& transform, float end, float duration);
Tween TweenLocalY(Transform& transform, float end, float duration);
// Local scale; the float form is uniform (its From takes a float).
Tween TweenLocalScale(Transform& transform, Vec3 end, float duration);
Tween TweenLocalScale(Transform& transform, float end, float duration);
// Rotation by quaternion, the short way round.
Tween TweenRotation(Transform& transform, Quat end, float duration);
Tween TweenLocalRotation(Transform& transform, Quat end, float duration);
// Rotation by Euler angles in degrees, each angle turning the shorter way (ends are reduced modulo
// 360, so a whole turn shows as none); From takes Euler angles.
Tween TweenEulerAngles(Transform& transform, Vec3 endDegrees, float duration);
Tween TweenLocalEulerAngles(Transform& transform, Vec3 endDegrees, float duration);

// Punches about the current local value; see Tweens::Punch.
Tween PunchScale(Transform& transform, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& transform, Vec3 punch, float duration, float vibrato = 10, float elasticity = 1);
// The punch in Euler degrees, turned on top of the local rotation.
Tween PunchRotation(Transform& transform, Vec3 punchDegrees, float duration, float vibrato = 10, float elasticity = 1);

// Stops the stand-alone tweens of the transform's object without completing them.
int KillTweensOf(Transform& transform, bool complete = false);

} // namespace Engine
