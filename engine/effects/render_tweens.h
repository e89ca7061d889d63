#pragma once
// Colour, opacity and point tweens of the world renderers, on the tween library's generic core.
// Each tween's target is the renderer component, so KillTweensOf(&renderer) stops it and it ends
// silently once the renderer (or its object) is destroyed.
//
//   TweenAlpha(text, 0, 0.6f).SetDelay(0.3f);
//   TweenColor(sprite, {1, 0, 0, 1}, 0.2f).SetLoops(2, LoopType::Yoyo);
//   TweenLinePoint(laser, 1, target, 0.1f);
//
// Alpha tweens change the alpha only, so a colour tween and an alpha tween of the same renderer can
// run side by side. A particle system's start colour needs no tween: set `startColor` before Play().

#include "engine/tween/tween.h"

namespace Engine {

class LineRenderer;
class MeshRenderer;
class SpriteRenderer;
class WorldText;

Tween TweenColor(SpriteRenderer& sprite, Color end, float duration);
Tween TweenAlpha(SpriteRenderer& sprite, float end, float duration);

Tween TweenColor(WorldText& text, Color end, float duration);
Tween TweenAlpha(WorldText& text, float end, float duration);

// The material colour.
Tween TweenColor(MeshRenderer& mesh, Color end, float duration);
Tween TweenAlpha(MeshRenderer& mesh, float end, float duration);

// Both ends of the line's gradient at once; From takes one colour for both start values.
Tween TweenColor(LineRenderer& line, Color endOfStart, Color endOfEnd, float duration);
Tween TweenColor(LineRenderer& line, Color end, float duration);
// Both alphas go to `end`; From takes Vec2{start alpha, end alpha}.
Tween TweenAlpha(LineRenderer& line, float end, float duration);
// One point of the line, in the line's own space (world or local, as `useWorldSpace` says). An index
// outside the line's points is an error: nothing is made.
Tween TweenLinePoint(LineRenderer& line, int index, Vec3 end, float duration);

} // namespace Engine
