/*
 * Shows short-lived labels by lending out pooled copies of one source object, settled once: the
 * authored template, or a plain text built on first need. A show takes a copy, stops whatever
 * still animates it, sets text and colour, then starts scale, fade and position tweens. The
 * position tween runs the full duration, so its completion is what hands the copy back.
 */
#include "engine/effects/floating_text.h"

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/number_format.h"
#include "engine/effects/render_tweens.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"

#include <algorithm>

namespace Engine {

void FloatingText::Describe(FieldVisitor& v)
{
    v("template", textTemplate).AtLeast("capacity", capacity, 1)("rise", rise)("duration", duration)("color", color);
    v.File("font", font, ContentFileKind::Font)("fontSize", fontSize)("sortingOrder", sortingOrder);
}

void FloatingText::OnDestroy()
{
    // Only the object built here is destroyed; an authored template is left alone.
    if (_built) runtime().Destroy(_built.Get());
}

bool FloatingText::Prepare()
{
    // The source is chosen once, by Start or by an earlier show. Later calls repeat the first
    // verdict, so changing textTemplate afterwards has no effect.
    if (_prepared) return !_broken;
    _prepared = true;
    GameObject* source = textTemplate ? textTemplate.Get() : BuildPlainText();
    if (!source->GetComponentInChildren<WorldText>(true)) {
        Log::Error("FloatingText on '" + gameObject().Path() + "': its template '" + source->name() +
                   "' has no WorldText, so it shows nothing");
        _broken = true;
        return false;
    }
    _pool.prefab = source;
    return true;
}

GameObject* FloatingText::BuildPlainText()
{
    // Under the templates' inactive holder, so the original never draws or awakes.
    GameObject& holder = runtime().Service<Templates>().holder();
    GameObject* object = runtime().CreateObject(gameObject().name() + " Text", &holder.transform());
    auto* text = object->AddComponent<WorldText>();
    text->font = font;
    text->fontSize = fontSize;
    text->sortingOrder = sortingOrder;
    _built = object;
    return object;
}

WorldText* FloatingText::ShowNumber(long long value, Vec3 worldPosition, Color colour)
{
    return ShowText(FormatCompactNumber(value), worldPosition, colour);
}

WorldText* FloatingText::ShowText(std::string text, Vec3 worldPosition, Color colour)
{
    if (!Prepare()) return nullptr;
    _pool.capacity = std::max(1, capacity);
    GameObject* object = _pool.Spawn(worldPosition, Quat::Identity());
    if (!object) return nullptr;
    auto* label = object->GetComponentInChildren<WorldText>();
    if (!label) return nullptr; // the template lost its text after it was checked

    // A recycled copy may still be mid-flight from its last show.
    Transform& t = object->transform();
    // Left running, the earlier position tween would complete during this show and return the copy
    // too soon. The fade targets the label, so it is stopped separately.
    KillTweensOf(t);
    runtime().Service<Tweens>().KillTweensOf(label);
    label->text = std::move(text);
    label->color = colour;

    float time = std::max(0.0f, duration);
    Vec3 scale = t.localScale();
    t.SetLocalScale(scale * 0.6f);
    // With duration 0.9 the pop takes min(0.15, 0.27) = 0.15 s; with 0.3 it takes 0.09 s.
    TweenLocalScale(t, scale, std::min(0.15f, time * 0.3f)).SetEase(Ease::OutBack);
    TweenAlpha(*label, 0, time * 0.5f).SetDelay(time * 0.5f).SetEase(Ease::InQuad);
    Ref<FloatingText> self(this);
    Ref<GameObject> shown(object);
    TweenPosition(t, worldPosition + Vec3{0, rise, 0}, time).SetEase(Ease::OutCubic).OnComplete([self, shown] {
        if (!shown) return;
        if (self) self->_pool.Despawn(shown.Get());
        else shown->SetActive(false); // the spawner went first
    });
    return label;
}

} // namespace Engine
