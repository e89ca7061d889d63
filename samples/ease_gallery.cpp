/*
 * Builds the whole gallery once in Start, reading the fields as they are then; later changes to
 * them do not alter rows already built. Each ease gets three child objects, a label, a track and a
 * dot, placed relative to this object so that they move with it. After that the tween service
 * moves the dots, and no update method is needed here.
 */
#include "samples/ease_gallery.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <string>

namespace Samples {

void EaseGallery::Describe(Engine::FieldVisitor& v)
{
    v("columns", columns)("columnWidth", columnWidth)("labelWidth", labelWidth)("trackLength", trackLength);
    v("rowHeight", rowHeight)("labelSize", labelSize)("dotSize", dotSize)("duration", duration)("pause", pause);
    v("labelColor", labelColor)("trackColor", trackColor)("dotColor", dotColor);
}

void EaseGallery::Start()
{
    int count = int(Engine::EaseCount);
    // Rounds up so that no ease is left without a row: 31 eases in 2 columns would give 16 per
    // column. A column count below 1 is treated as 1, which avoids dividing by zero.
    int perColumn = (count + std::max(1, columns) - 1) / std::max(1, columns);
    float trackStart = labelWidth + 0.2f;
    for (int i = 0; i < count; ++i) {
        Engine::Ease ease = Engine::Ease(i);
        std::string name(Engine::EaseName(ease));
        // Fills a column downwards before starting the next. With 16 per column, index 17 is
        // column 1, row 1, at (4.5, -0.27) with the default sizes.
        Engine::Vec3 row{float(i / perColumn) * columnWidth, -float(i % perColumn) * rowHeight, 0};

        Engine::GameObject* label = runtime().CreateObject(name, &transform());
        label->transform().SetLocalPosition(row + Engine::Vec3{labelWidth, 0, 0});
        auto* text = label->AddComponent<Engine::WorldText>();
        text->text = name;
        text->fontSize = labelSize;
        text->color = labelColor;
        text->alignment = Engine::TextAlignment::Right;

        Engine::GameObject* track = runtime().CreateObject(name + " Track", &transform());
        // The track is placed by its middle, hence the half length: with the defaults it is
        // centred at 3.0 and spans 1.8 to 4.2 from the column's left edge.
        track->transform().SetLocalPosition(row + Engine::Vec3{trackStart + trackLength * 0.5f, 0, 0});
        auto* line = track->AddComponent<Engine::SpriteRenderer>();
        line->size = {trackLength, 0.04f};
        line->color = trackColor;

        Engine::GameObject* dot = runtime().CreateObject(name + " Dot", &transform());
        // These are the track's two ends in the gallery's local space, since the dot is a child of
        // the gallery and not of the track.
        float left = row.x + trackStart, right = left + trackLength;
        dot->transform().SetLocalPosition({left, row.y, 0});
        auto* disc = dot->AddComponent<Engine::SpriteRenderer>();
        disc->shape = Engine::SpriteShape::Circle;
        disc->size = {dotSize, dotSize};
        disc->color = dotColor;
        disc->sortingOrder = 1;

        // The sequence belongs to the dot, so it ends with it.
        Engine::Transform& t = dot->transform();
        Engine::Sequence run = runtime().Service<Engine::Tweens>().CreateSequence();
        run.SetTarget(dot);
        // The way back uses the same ease from its own beginning, not the outward motion reversed.
        // One loop with the defaults lasts 1.2 + 0.4 + 1.2 + 0.4 = 3.2 s, and -1 repeats it
        // without end.
        run.Append(Engine::TweenLocalX(t, right, duration).SetEase(ease))
            .AppendInterval(pause)
            .Append(Engine::TweenLocalX(t, left, duration).SetEase(ease))
            .AppendInterval(pause)
            .SetLoops(-1);
    }
}

} // namespace Samples
