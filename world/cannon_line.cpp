/*
 * Shows a two-point line at full length, then eases its start onto its end and switches the object
 * off when that tween completes.
 */
#include "world/cannon_line.h"

#include "engine/core/game_object.h"
#include "engine/render/line_renderer.h"
#include "engine/tween/tweens.h"
#include "world/utility.h"

namespace Korvend::World {

void CannonLine::Describe(Engine::FieldVisitor& v) { v("lineRenderer", lineRenderer); }

Engine::Tween CannonLine::Shoot(Engine::Vec3 from, Engine::Vec3 to, float dur)
{
    // Without a renderer the caller gets an empty tween and the object stays as it was.
    if (!lineRenderer) return {};
    gameObject().SetActive(true);
    lineRenderer->SetPosition(0, from);
    lineRenderer->SetPosition(1, to);
    Engine::GameObject* object = &gameObject();
    Engine::Tween tween = Core::Utility::DoLinePos(*lineRenderer, 0, from, to, dur).SetEase(Engine::Ease::InSine);
    tween.OnComplete([object] { object->SetActive(false); });
    return tween;
}

} // namespace Korvend::World
