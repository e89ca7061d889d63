/*
 * Sets up two looping tween demos, each built once in Start and then left to the tween engine,
 * with no update code of its own. The sequence demo creates its own child squares first and then
 * strings their hops and colours into one timeline; the renderer demo tweens what its object
 * already carries. Describe shows the tunable fields to a visitor.
 */
#include "samples/tween_samples.h"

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

namespace Samples {

void SequenceSample::Describe(Engine::FieldVisitor& v)
{
    v("count", count)("spacing", spacing)("size", size)("hop", hop)("stagger", stagger)("hold", hold);
    v("color", color)("lit", lit);
}

void SequenceSample::Start()
{
    // Both passes below walk this list in the same order, so the square that rises first also
    // drops first.
    std::vector<std::pair<Engine::Transform*, Engine::SpriteRenderer*>> squares;
    // Centres the row on the object: 5 squares at spacing 0.45 start at -0.9 and end at 0.9. With
    // a count of 1 the square sits at 0.
    float left = -spacing * float(count - 1) * 0.5f;
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* square = runtime().CreateObject("Square " + std::to_string(i + 1), &transform());
        // A local position under this object's transform, so the row follows the object.
        square->transform().SetLocalPosition({left + spacing * float(i), 0, 0});
        auto* sprite = square->AddComponent<Engine::SpriteRenderer>();
        sprite->shape = Engine::SpriteShape::RoundedRect;
        sprite->cornerRadius = size * 0.25f;
        sprite->size = {size, size};
        sprite->color = color;
        squares.emplace_back(&square->transform(), sprite);
    }

    Engine::Sequence wave = runtime().Service<Engine::Tweens>().CreateSequence();
    wave.SetTarget(this);
    // Each hop joins with its delay, so it starts `stagger` after the one before; its colour joins
    // with none and starts beside it.
    for (auto [t, sprite] : squares) {
        wave.Join(Engine::TweenLocalY(*t, hop, 0.3f).SetDelay(stagger).SetEase(Engine::Ease::OutBack));
        wave.Join(Engine::TweenColor(*sprite, lit, 0.3f));
    }
    wave.AppendInterval(hold);
    // Brings every square back to height 0 and to `color`, the values it was built with, so the
    // next loop starts from the same picture.
    for (auto [t, sprite] : squares) {
        wave.Join(Engine::TweenLocalY(*t, 0, 0.3f).SetDelay(stagger).SetEase(Engine::Ease::OutBounce));
        wave.Join(Engine::TweenColor(*sprite, color, 0.3f));
    }
    wave.AppendInterval(0.5f).SetLoops(-1);
}

void RenderTweenSample::Describe(Engine::FieldVisitor& v)
{
    v("duration", duration)("linePoint", linePoint)("lineStart", lineStart)("lineEnd", lineEnd);
    v("meshColor", meshColor)("spriteAlpha", spriteAlpha);
}

void RenderTweenSample::Start()
{
    // Yoyo plays each second loop backwards, so the value glides back to its start instead of
    // jumping there.
    auto forever = [](Engine::Tween t) { t.SetEase(Engine::Ease::InOutSine).SetLoops(-1, Engine::LoopType::Yoyo); };
    // Each renderer is optional and looked up on its own; on an object with none of the three,
    // nothing is started.
    if (auto* line = gameObject().GetComponent<Engine::LineRenderer>()) {
        forever(Engine::TweenLinePoint(*line, 1, linePoint, duration));
        forever(Engine::TweenColor(*line, lineStart, lineEnd, duration));
    }
    if (auto* mesh = gameObject().GetComponent<Engine::MeshRenderer>())
        forever(Engine::TweenColor(*mesh, meshColor, duration));
    if (auto* sprite = gameObject().GetComponent<Engine::SpriteRenderer>())
        forever(Engine::TweenAlpha(*sprite, spriteAlpha, duration));
}

} // namespace Samples
