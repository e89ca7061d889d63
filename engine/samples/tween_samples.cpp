/*
 * Two samples that set up endless tweens in Start and leave the running to the tween service.
 * SequenceSample creates a row of squares and puts all their hops and colour changes into one
 * looping sequence. RenderTweenSample creates no objects and animates whichever renderers are
 * already on its own object.
 */
#include "engine/samples/tween_samples.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/effects/render_tweens.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <string>
#include <vector>

namespace Engine {

void SequenceSample::Describe(FieldVisitor& v)
{
    v("count", count)("spacing", spacing)("size", size)("hop", hop)("stagger", stagger)("hold", hold);
    v("color", color)("lit", lit);
}

void SequenceSample::Start()
{
    std::vector<std::pair<Transform*, SpriteRenderer*>> squares;
    // Centres the row on the parent: 5 squares with a spacing of 1 start at -2 and end at 2. A
    // count of 0 creates no squares.
    float left = -spacing * float(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        GameObject* square = runtime().CreateObject("Square " + std::to_string(i + 1), &transform());
        square->transform().SetLocalPosition({left + spacing * float(i), 0, 0});
        auto* sprite = square->AddComponent<SpriteRenderer>();
        sprite->shape = SpriteShape::RoundedRect;
        sprite->cornerRadius = size * 0.25f;
        sprite->size = {size, size};
        sprite->color = color;
        squares.emplace_back(&square->transform(), sprite);
    }

    Sequence wave = runtime().Service<Tweens>().CreateSequence();
    // One sequence moves every square, so its target is this component and not a single square.
    wave.SetTarget(this);
    // Each hop joins with its delay, so it starts `stagger` after the one before; its colour joins
    // with none and starts beside it.
    for (auto [t, sprite] : squares) {
        // With a stagger of 0.1, the third hop starts 0.2 seconds after the first.
        wave.Join(TweenLocalY(*t, hop, 0.3f).SetDelay(stagger).SetEase(Ease::OutBack));
        wave.Join(TweenColor(*sprite, lit, 0.3f));
    }
    wave.AppendInterval(hold);
    // Undoes the first pass, back to height 0 and the base colour, so each loop begins from the
    // state in which the squares were created.
    for (auto [t, sprite] : squares) {
        wave.Join(TweenLocalY(*t, 0, 0.3f).SetDelay(stagger).SetEase(Ease::OutBounce));
        wave.Join(TweenColor(*sprite, color, 0.3f));
    }
    wave.AppendInterval(0.5f).SetLoops(-1);
}

void RenderTweenSample::Describe(FieldVisitor& v)
{
    v("duration", duration)("linePoint", linePoint)("lineStart", lineStart)("lineEnd", lineEnd);
    v("meshColor", meshColor)("spriteAlpha", spriteAlpha);
}

void RenderTweenSample::Start()
{
    // Yoyo plays every second loop backwards, so a tween needs only its far value and returns to
    // its start without a jump.
    auto forever = [](Tween t) { t.SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo); };
    // Each renderer is optional: a missing one is skipped and the others still animate.
    if (auto* line = gameObject().GetComponent<LineRenderer>()) {
        forever(TweenLinePoint(*line, 1, linePoint, duration));
        forever(TweenColor(*line, lineStart, lineEnd, duration));
    }
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) forever(TweenColor(*mesh, meshColor, duration));
    if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) forever(TweenAlpha(*sprite, spriteAlpha, duration));
}

} // namespace Engine
