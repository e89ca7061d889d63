#pragma once
// Tweens of the screen UI, on the tween library's core: every setting of a Tween handle applies
// (eases, delays, From, unscaled time, loops, completion actions, sequences).
//
// Targets, for KillTweensOf: the rectangle tweens (anchored position, size, scale, rotation) belong to
// the rectangle's object, like the transform tweens; a group's alpha to the group; a graphic's colour
// to the graphic.
//
//   TweenAnchorPos(*rect, {0, -200}, 0.4f).From(Vec2{0, 0}).SetEase(Ease::OutBack).SetUpdate(true);
//   TweenAlpha(*group, 0, 0.3f).OnComplete([this] { gameObject().SetActive(false); });

#include "engine/tween/tween.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;

// Anchored position; the 3D form moves the local depth (z) too. From takes the tween's value type.
Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween TweenAnchorPosX(RectTransform& rect, float end, float duration);
Tween TweenAnchorPosY(RectTransform& rect, float end, float duration);
Tween TweenAnchorPos3D(RectTransform& rect, Vec3 end, float duration);
Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration);
// Local scale (uniform in the float form) and rotation by Euler degrees, each angle the short way.
Tween TweenScale(RectTransform& rect, Vec3 end, float duration);
Tween TweenScale(RectTransform& rect, float end, float duration);
Tween TweenRotation(RectTransform& rect, Vec3 endDegrees, float duration);
Tween TweenLocalRotation(RectTransform& rect, Vec3 endDegrees, float duration);
// Opacity of a group.
Tween TweenAlpha(CanvasGroup& group, float end, float duration);
// Colour, or its alpha alone, of an image or a text.
Tween TweenColor(Graphic& graphic, Color end, float duration);
Tween TweenAlpha(Graphic& graphic, float end, float duration);

} // namespace Engine
