/*
 * Builds a table of the easing curves when the component starts. Each curve gets three child
 * objects: its name, a thin track, and a dot that runs along the track and back with that curve.
 * The fields are read only while building, so changing one later does not move what is already
 * there.
 */
#include "engine/samples/ease_gallery.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <string>

namespace Engine {

void EaseGallery::Describe(FieldVisitor& v)
{
    v("columns", columns)("columnWidth", columnWidth)("labelWidth", labelWidth)("trackLength", trackLength);
    v("rowHeight", rowHeight)("labelSize", labelSize)("dotSize", dotSize)("duration", duration)("pause", pause);
    v("labelColor", labelColor)("trackColor", trackColor)("dotColor", dotColor);
}

void EaseGallery::Start()
{
    int count = int(EaseCount);
    // Rounded up so that a remainder still gets a row: 31 curves in 2 columns would give (31 + 1)
    // / 2 = 16 rows. A column count below 1 is taken as 1, which avoids dividing by zero.
    int perColumn = (count + std::max(1, columns) - 1) / std::max(1, columns);
    float trackStart = labelWidth + 0.2f;
    for (int i = 0; i < count; ++i) {
        Ease ease = Ease(i);
        std::string name(EaseName(ease));
        // Fills one column downwards before starting the next: with 16 rows, i = 17 gives column 1
        // and row 1, counting from 0.
        Vec3 row{float(i / perColumn) * columnWidth, -float(i % perColumn) * rowHeight, 0};

        GameObject* label = runtime().CreateObject(name, &transform());
        label->transform().SetLocalPosition(row + Vec3{labelWidth, 0, 0});
        auto* text = label->AddComponent<WorldText>();
        text->text = name;
        text->fontSize = labelSize;
        text->color = labelColor;
        text->alignment = TextAlignment::Right;

        GameObject* track = runtime().CreateObject(name + " Track", &transform());
        // The track object sits at the middle of the run, half a length past the point where the
        // dot starts.
        track->transform().SetLocalPosition(row + Vec3{trackStart + trackLength * 0.5f, 0, 0});
        auto* line = track->AddComponent<SpriteRenderer>();
        line->size = {trackLength, 0.04f};
        line->color = trackColor;

        GameObject* dot = runtime().CreateObject(name + " Dot", &transform());
        // Both ends are in the gallery's local space, because the dot is its child and the tweens
        // below move local x.
        float left = row.x + trackStart, right = left + trackLength;
        dot->transform().SetLocalPosition({left, row.y, 0});
        auto* disc = dot->AddComponent<SpriteRenderer>();
        disc->shape = SpriteShape::Circle;
        disc->size = {dotSize, dotSize};
        disc->color = dotColor;
        disc->sortingOrder = 1;

        // The sequence belongs to the dot, so it ends with it.
        Transform& t = dot->transform();
        Sequence run = runtime().Service<Tweens>().CreateSequence();
        run.SetTarget(dot);
        // The second move brings the dot back to where it began, so the endless restart shows no
        // jump. One round lasts twice the duration plus twice the pause.
        run.Append(TweenLocalX(t, right, duration).SetEase(ease))
            .AppendInterval(pause)
            .Append(TweenLocalX(t, left, duration).SetEase(ease))
            .AppendInterval(pause)
            .SetLoops(-1);
    }
}

} // namespace Engine
